#!/usr/bin/env python3
"""tools/compile-cost.py <build-dir> [options]: what each translation unit costs.

Compiles the sources of a configured build folder (its compile_commands.json)
one by one, straight through the compiler (no compiler cache, nothing written
into the build folder), and records each one's peak memory (the compiler's
largest resident size, the same figure `/usr/bin/time -v` gives), its processor
time (user + system, which other programs on the machine change far less than
the wall clock) and its wall time. Prints the most expensive ones first.

  tools/compile-cost.py build/san --jobs 4                  # every source
  tools/compile-cost.py build/san --filter 'kitchen/windows' --top 20
  tools/compile-cost.py build/san --preprocessed --top 30   # lines after the preprocessor only (fast)
  tools/compile-cost.py build/san --csv costs.csv           # every row, for comparing two runs

A folder configured with precompiled headers (HM_PCH) lists each target's
header build (cmake_pch.hxx.cxx): those are compiled first, into a temporary
folder with a copy of the header they precompile, and the target's sources are
pointed there, so that their figures are those of a build that loads the
precompiled image. The header builds are rows of their own.

Peak memory does not depend on how busy the machine is; time does, so compare
times only between runs on a quiet machine.
"""
import argparse, concurrent.futures, csv, json, os, re, shlex, subprocess, sys, tempfile, time


def compiler_args(entry):
    if "arguments" in entry:
        args = list(entry["arguments"])
    else:
        args = shlex.split(entry["command"])
    # The compiler cache is a launcher in front of the compiler: skip it.
    while args and os.path.basename(args[0]) in ("ccache", "sccache"):
        args = args[1:]
    # No dependency file: the measurement must leave the build folder as it is.
    out, i = [], 0
    while i < len(args):
        a = args[i]
        if a in ("-MD", "-MMD"):
            i += 1
            continue
        if a in ("-MT", "-MF", "-MQ"):
            i += 2
            continue
        out.append(a)
        i += 1
    return out


def run_measured(args, cwd):
    start = time.monotonic()
    proc = subprocess.Popen(args, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    err = proc.stderr.read()
    _, status, usage = os.wait4(proc.pid, 0)
    proc.returncode = os.waitstatus_to_exitcode(status)
    wall = time.monotonic() - start
    return proc.returncode, usage.ru_maxrss / 1024.0, usage.ru_utime + usage.ru_stime, wall, err


PCH_SOURCE = re.compile(r"cmake_pch\.hxx\.cxx$")


def pch_header(args):
    """The header a compile's -include names (CMake's precompiled header), or None."""
    return args[args.index("-include") + 1] if "-include" in args else None


def precompile(entry, where):
    """Builds a target's precompiled header into the folder where; returns its
    row and the path its sources' -include should name instead of the build
    folder's."""
    args = compiler_args(entry)
    header = pch_header(args)
    os.makedirs(where)
    copy = os.path.join(where, os.path.basename(header))
    with open(header, "rb") as src, open(copy, "wb") as dst:
        dst.write(src.read())
    args[args.index("-include") + 1] = copy
    args[args.index("-o") + 1] = copy + ".gch"
    code, peak_mib, cpu, wall, err = run_measured(args, entry["directory"])
    row = {"file": entry["file"], "peak_mib": round(peak_mib, 1), "cpu_s": round(cpu, 2),
           "wall_s": round(wall, 2), "lines": 0, "ok": code == 0,
           "error": err.decode(errors="replace")[-2000:] if code else ""}
    return row, header, copy


def measure(entry, preprocessed_only, pch=None):
    args = compiler_args(entry)
    # A source of a target with a precompiled header loads the measured copy.
    if pch and pch_header(args) in pch:
        args[args.index("-include") + 1] = pch[pch_header(args)]
    with tempfile.TemporaryDirectory(prefix="hm-compile-cost-") as tmp:
        target = os.path.join(tmp, "out")
        if "-o" in args:
            args[args.index("-o") + 1] = target
        else:
            args += ["-o", target]
        if preprocessed_only:
            args = [a for a in args if a != "-c"] + ["-E"]
        code, peak_mib, cpu, wall, err = run_measured(args, entry["directory"])
        # A precompiled header the compiler could not load is parsed as text:
        # the figures would be a build without it.
        if code == 0 and b".gch: not used because" in err:
            code = 1
        lines = 0
        if preprocessed_only and code == 0:
            with open(target, "rb") as f:
                lines = sum(1 for _ in f)
    return {
        "file": entry["file"],
        "peak_mib": round(peak_mib, 1),
        "cpu_s": round(cpu, 2),
        "wall_s": round(wall, 2),
        "lines": lines,
        "ok": code == 0,
        "error": err.decode(errors="replace")[-2000:] if code else "",
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build_dir")
    parser.add_argument("--filter", default="", help="regular expression on the source's path")
    parser.add_argument("--jobs", type=int, default=int(os.environ.get("HM_JOBS", "2")))
    parser.add_argument("--top", type=int, default=10)
    parser.add_argument("--preprocessed", action="store_true",
                        help="run the preprocessor only and rank by its output's lines")
    parser.add_argument("--csv", help="write every row to this file")
    opts = parser.parse_args()

    entries = json.load(open(os.path.join(opts.build_dir, "compile_commands.json")))
    everything = entries
    if opts.filter:
        wanted = re.compile(opts.filter)
        entries = [e for e in entries if wanted.search(e["file"])]
    # The precompiled headers the chosen sources load, built whatever the filter.
    included = {pch_header(compiler_args(e)) for e in entries if not PCH_SOURCE.search(e["file"])}
    headers = [e for e in everything if PCH_SOURCE.search(e["file"]) and pch_header(compiler_args(e)) in included]
    entries = [e for e in entries if not PCH_SOURCE.search(e["file"])]
    root = os.path.commonpath([e["file"] for e in entries]) if len(entries) > 1 else ""
    rows = []
    with tempfile.TemporaryDirectory(prefix="hm-compile-cost-pch-") as tmp, \
            concurrent.futures.ThreadPoolExecutor(max_workers=max(1, opts.jobs)) as pool:
        pch = {}
        if not opts.preprocessed:
            folders = [os.path.join(tmp, str(i)) for i in range(len(headers))]
            for row, header, copy in pool.map(precompile, headers, folders):
                rows.append(row)
                pch[header] = copy
        for row in pool.map(lambda e: measure(e, opts.preprocessed, pch), entries):
            rows.append(row)
        for row in rows:
            if not row["ok"]:
                sys.stderr.write(f"compile-cost: {row['file']} failed:\n{row['error']}\n")
    key = (lambda r: r["lines"]) if opts.preprocessed else (lambda r: r["peak_mib"])
    rows.sort(key=key, reverse=True)
    if opts.csv:
        with open(opts.csv, "w", newline="") as f:
            writer = csv.DictWriter(f, fieldnames=["file", "peak_mib", "cpu_s", "wall_s", "lines", "ok"],
                                    extrasaction="ignore")
            writer.writeheader()
            writer.writerows(rows)
    print(f"{'peak MiB':>9} {'cpu s':>7} {'wall s':>7} {'lines':>8}  source")
    for r in rows[: opts.top]:
        name = os.path.relpath(r["file"], root) if root else r["file"]
        print(f"{r['peak_mib']:9.0f} {r['cpu_s']:7.1f} {r['wall_s']:7.1f} {r['lines']:8}  {name}")
    over = [r for r in rows if r["peak_mib"] > 1024]
    print(f"compile-cost: {len(rows)} sources, {len(over)} over 1 GiB, "
          f"largest {rows[0]['peak_mib']:.0f} MiB" if rows else "compile-cost: no sources")
    return 0 if all(r["ok"] for r in rows) else 1


if __name__ == "__main__":
    sys.exit(main())
