#!/usr/bin/env python3
"""Prints, for each test program (or each program named), the number of our
libraries it links and, with --names, which.

Reads a configured build's build.ninja: a program's link statement names the
static libraries it links (CMake's closure of the libraries' declared
dependencies); ours are the ones built in the build folder, the test support
(tests/support) left out.

    tools/linked-libraries.py <build dir> [--names] [--all] [program...]

--all lists every program, not only the test programs (those under tests/).
"""
import argparse
import os
import re
import sys

LINK = re.compile(r"^build (\S+)(?: [^:]*)?: CXX_EXECUTABLE_LINKER__\S+ (.*)$")


def programs(build_dir):
    """Program path (relative to the build) -> sorted list of our library names."""
    found = {}
    with open(os.path.join(build_dir, "build.ninja"), encoding="utf-8") as ninja:
        current = None
        for line in ninja:
            match = LINK.match(line.rstrip("\n"))
            if match:
                current = match.group(1)
                found[current] = set()
                continue
            if current and line.startswith("  LINK_LIBRARIES = "):
                for item in line.split()[2:]:
                    if item.endswith(".a") and not item.startswith("/") and not item.startswith("tests/support/"):
                        name = os.path.basename(item)[3:-2]
                        found[current].add(name)
                current = None
            elif current and not line.startswith("  "):
                current = None
    return {path: sorted(libs) for path, libs in found.items()}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build_dir")
    parser.add_argument("programs", nargs="*")
    parser.add_argument("--names", action="store_true")
    parser.add_argument("--all", action="store_true")
    args = parser.parse_args()
    table = programs(args.build_dir)
    rows = []
    for path, libs in sorted(table.items()):
        name = os.path.basename(path)
        if args.programs and name not in args.programs:
            continue
        if not args.programs and not args.all and not path.startswith("tests/"):
            continue
        rows.append((name, libs))
    if not rows:
        sys.exit("no such program in " + args.build_dir)
    width = max(len(name) for name, _ in rows)
    for name, libs in rows:
        line = f"{name:<{width}} {len(libs):3d}"
        if args.names:
            line += "  " + " ".join(libs)
        print(line)


if __name__ == "__main__":
    main()
