#!/usr/bin/env bash
# tools/run-fuzz-coverage.sh [seconds per reader] [reader...]: builds the
# coverage-guided fuzzer of the readers (libFuzzer, clang with the address
# and undefined-behaviour sanitizers) and runs every reader (or the named
# ones) for a bounded time, each from a seed corpus the fuzzer writes itself
# (the readers' own seeds, structured variants and generated documents) with
# a dictionary of its format. CI runs it for a few seconds a reader.
# A finding stops the run: the input stays in build/fuzz/findings/<reader>/;
# once mended it is kept under tests/fuzz/regressions/<reader>/, which the
# plain suite reads (ctest's fuzz_regressions).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-5}"
shift || true
build_dir="$root/build/fuzz"
if ! command -v clang++ >/dev/null; then
  echo "run-fuzz-coverage: clang++ is missing (tools/setup.sh installs it)" >&2
  exit 1
fi
# Only the fuzzer's program is built; kitchen and the game's own parts are not linked.
# The build's own output is shown only when it fails.
build_log="$(mktemp)"
if ! HM_TARGETS=reader_fuzz "$root/tools/build.sh" "$build_dir" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DHM_SANITIZE=ON -DHM_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug -DHM_BUILD_BENCH=OFF >"$build_log" 2>&1; then
  grep -E -B2 -A12 "error:|FAILED:" "$build_log" | head -120 >&2 || tail -60 "$build_log" >&2
  echo "run-fuzz-coverage: the fuzzer's build failed" >&2
  rm -f "$build_log"
  exit 1
fi
rm -f "$build_log"
fuzzer="$build_dir/tests/fuzz/reader_fuzz"
export HM_RESOURCES_DIR="$root/resources"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tools/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
declare -A formats
while read -r name format; do formats[$name]=$format; done < <(HM_FUZZ_READER=list "$fuzzer")
readers=("$@")
if [ ${#readers[@]} -eq 0 ]; then readers=($(printf '%s\n' "${!formats[@]}" | sort)); fi
work="$build_dir/fuzz-run"
rm -rf "$work"
for reader in "${readers[@]}"; do
  if [ -z "${formats[$reader]:-}" ]; then
    echo "run-fuzz-coverage: no reader '$reader'" >&2
    exit 2
  fi
done
# One reader's run: its seed corpus, then the fuzzer for the given seconds.
fuzz_one() {
  local reader="$1" format="$2"
  local corpus="$work/corpus/$reader" findings="$build_dir/findings/$reader" log="$work/$reader.log"
  mkdir -p "$findings"
  if ! HM_FUZZ_READER="$reader" HM_FUZZ_SEEDS="$corpus" "$fuzzer" >/dev/null; then
    echo "run-fuzz-coverage: $reader: its seed corpus could not be written" >&2
    touch "$work/failed-$reader"
    return 0
  fi
  local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len=262144 -print_final_stats=1
                 -artifact_prefix="$findings/")
  case "$format" in
    json) options+=(-dict="$root/tests/fuzz/dictionaries/json.dict") ;;
    xml) options+=(-dict="$root/tests/fuzz/dictionaries/xml.dict") ;;
  esac
  # The readers log every refused input; that goes to a file, the findings to the terminal.
  if HM_FUZZ_READER="$reader" "$fuzzer" "${options[@]}" "$corpus" >"$log" 2>&1; then
    echo "run-fuzz-coverage: $reader: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') inputs, $(grep -o 'cov: [0-9]*' "$log" | tail -1) (${seconds} s)"
  else
    { grep -E '^(==[0-9]+==|SUMMARY|    #[0-9])' "$log" | head -n 40 || tail -n 40 "$log"; } >&2
    echo "run-fuzz-coverage: $reader failed; the input is in $findings (the whole log: $log)" >&2
    touch "$work/failed-$reader"
  fi
}
export -f fuzz_one
export root build_dir work fuzzer seconds
# Each reader's fuzzer is one process on one core: several readers run at once,
# each for its whole time (HM_FUZZ_JOBS, by default half the cores).
jobs="${HM_FUZZ_JOBS:-$(( $(nproc) / 2 ))}"
if [ "$jobs" -lt 1 ]; then jobs=1; fi
mkdir -p "$work"
for reader in "${readers[@]}"; do printf '%s\n%s\n' "$reader" "${formats[$reader]}"; done |
  xargs -d '\n' -n 2 -P "$jobs" bash -c 'fuzz_one "$1" "$2"' _
failed=()
for reader in "${readers[@]}"; do
  if [ -e "$work/failed-$reader" ]; then failed+=("$reader"); fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "run-fuzz-coverage: findings in ${failed[*]}" >&2
  exit 1
fi
