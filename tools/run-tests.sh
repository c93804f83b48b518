#!/usr/bin/env bash
# Sets up, builds and runs every test. HM_SANITIZE=1 builds with address and
# undefined-behaviour sanitizers.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/setup.sh"
build_dir="$root/build/tests"
# Each test program also runs once whole, shuffled, as a ctest entry of its own
# (below). The benchmarks are measured in a Release build of their own (see the
# README) and no test runs them, so this build leaves them out; the sanitized
# build still compiles them, so CI sees one that no longer builds.
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DHM_SHUFFLED_TESTS=ON -DHM_BUILD_BENCH=OFF)
if [ "${HM_SANITIZE:-0}" = "1" ]; then
  build_dir="$root/build/tests-sanitize"
  options=(-DCMAKE_BUILD_TYPE=Debug -DHM_SHUFFLED_TESTS=ON -DHM_SANITIZE=ON)
fi
"$root/tools/build.sh" "$build_dir" "${options[@]}"
# The program itself must boot on its built-in content and quit cleanly, on a
# fresh data folder, without logging an error.
rm -rf "$build_dir/smoke-data"
"$build_dir/app/hearthmere" --headless --frames 120 --data-dir "$build_dir/smoke-data" \
  >"$build_dir/smoke-console.txt" 2>&1
# The one error a device without a Facebook session logs at every boot (the
# sign-in service's own report that there was no session to restore) is left
# out, and so is the crash-report service's report of its successful start.
if grep -E '^\[(Error|Exception)\]' "$build_dir/smoke-console.txt" | grep -v "Couldn't restore Facebook session" |
  grep -v -E 'Firebase init finished\. Status: Available$'; then
  echo "run-tests: the smoke run logged errors (see $build_dir/smoke-console.txt)" >&2
  exit 1
fi
cd "$build_dir"
# ctest runs each test in a process of its own; a test that leaves state behind
# for a later one shows only when a program runs whole: each also runs once so
# (its "<program>_shuffled" entry, tools/run-shuffled.sh), in an order shuffled
# with a seed taken from the commit (the same commit gives the same order, and
# the log prints the command that repeats it). ctest starts the longest runs
# first, so the whole-program runs share the cores with the single tests.
commit="$(git -C "$root" rev-parse --short=6 HEAD 2>/dev/null || echo 1)"
export HM_SHUFFLE_SEED="${HM_SHUFFLE_SEED:-$(( 16#$commit % 99999 + 1 ))}"
echo "run-tests: shuffled whole-program runs with seed $HM_SHUFFLE_SEED"
# No test is run again: one that fails now and then is a fault to find, of the
# test or of the program. The window tests run under a virtual display of their
# own (xvfb-run, their "<program>_..._under_xvfb" entries), and a skipped test
# fails the run (tools/check-skips.py).
# The whole-program runs may take half the available memory between them, 3 GiB
# each (their "memory" resource, in GiB).
memory="$(awk '/^MemAvailable:/ { print int($2 / 1048576 / 2) }' /proc/meminfo 2>/dev/null || echo 6)"
if [ "${memory:-0}" -lt 3 ]; then memory=3; fi
printf '{"version":{"major":1,"minor":0},"local":[{"memory":[{"id":"0","slots":%s}]}]}\n' "$memory" \
  >"$build_dir/ctest-resources.json"
rm -f "$build_dir/ctest-results.xml"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300 \
  --resource-spec-file "$build_dir/ctest-resources.json" --output-junit "$build_dir/ctest-results.xml"
python3 "$root/tools/check-skips.py" "$build_dir/ctest-results.xml"
# With the sanitizers, a short fuzzing run of every reader of outside input,
# with a fixed seed so that a finding repeats (tools/fuzz.sh runs longer).
if [ "${HM_SANITIZE:-0}" = "1" ]; then
  if ! "$build_dir/tests/fuzz/input_fuzz" all "${HM_FUZZ_SECONDS:-30}" 1 "$root/resources" \
      >"$build_dir/fuzz-log.txt" 2>&1; then
    tail -n 60 "$build_dir/fuzz-log.txt" >&2
    echo "run-tests: the fuzzing run found a fault (see $build_dir/fuzz-log.txt)" >&2
    exit 1
  fi
  grep '^input_fuzz:' "$build_dir/fuzz-log.txt"
fi
