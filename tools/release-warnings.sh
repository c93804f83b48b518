#!/usr/bin/env bash
# tools/release-warnings.sh [git-base]: compiles every source (or, given a git
# revision, the sources changed since it and those including a changed header)
# exactly as the release configuration does, warnings as errors, without
# linking. The release build (tools/run-game.sh) stops on any warning; some of
# them (unused functions, the optimiser's) only show when code is generated.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$root/build/release-warnings"
# Source by source: no unity batches (the compile commands name each source).
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHM_BUILD_TESTS=OFF -DHM_BUILD_BENCH=OFF \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DHM_UNITY_BATCH=1 -DHM_UNITY_TEST_BATCH=1 >/dev/null
python3 - "$root" "$build_dir" "${1:-}" "${HM_JOBS:-$(nproc)}" <<'PY'
import concurrent.futures, json, os, shlex, subprocess, sys

root, build_dir, base, jobs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
entries = json.load(open(os.path.join(build_dir, "compile_commands.json")))
if base:
    changed = subprocess.run(["git", "-C", root, "diff", "--name-only", base, "--"],
                             check=True, capture_output=True, text=True).stdout.split()
    headers = [c for c in changed if c.endswith(".h")]
    wanted = {os.path.join(root, c) for c in changed if c.endswith(".cpp")}
    for entry in entries:
        try:
            text = open(entry["file"], encoding="utf-8", errors="replace").read()
        except OSError:
            continue
        if any('"' + h + '"' in text for h in headers):
            wanted.add(entry["file"])
    entries = [e for e in entries if e["file"] in wanted]

def check(entry):
    args = shlex.split(entry["command"])
    if "-o" in args:
        i = args.index("-o")
        args[i + 1] = os.devnull
    run = subprocess.run(args, cwd=entry["directory"], capture_output=True, text=True)
    return entry["file"], run.returncode, run.stderr

failed = 0
with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
    for name, code, err in pool.map(check, entries):
        if code != 0 or err.strip():
            failed += 1
            sys.stderr.write(err)
print(f"release-warnings: {len(entries)} sources, {failed} with warnings")
sys.exit(1 if failed else 0)
PY
