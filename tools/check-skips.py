#!/usr/bin/env python3
"""tools/check-skips.py <ctest JUnit file>: fails when a test was skipped.

A skipped test hides whatever it checks, so a skip fails the run unless this
machine lacks something tools/setup.sh cannot give it: such a test says so with
a reason that starts with "unavailable here:" (a privilege, say)."""
import sys
import xml.etree.ElementTree as ET

ALLOWED = "unavailable here:"


def reason(output):
    # GoogleTest writes "<file>:<line>: Skipped" and the reason on the next line.
    lines = output.splitlines()
    for i, line in enumerate(lines):
        if line.endswith(": Skipped") and i + 1 < len(lines):
            return lines[i + 1].strip()
    return ""


def main(path):
    refused = []
    allowed = 0
    for case in ET.parse(path).getroot().iter("testcase"):
        if case.find("skipped") is None:
            continue
        out = case.find("system-out")
        why = reason(out.text if out is not None and out.text else "")
        if why.startswith(ALLOWED):
            allowed += 1
        else:
            refused.append(f"{case.get('name')}: {why or 'no reason given'}")
    for line in refused:
        print(f"check-skips: skipped: {line}", file=sys.stderr)
    if refused:
        print(f"check-skips: {len(refused)} tests skipped; a skip is allowed only for what this machine "
              f"cannot have (a reason starting \"{ALLOWED}\")", file=sys.stderr)
        return 1
    print(f"check-skips: no test skipped ({allowed} for what this machine cannot have)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
