#!/usr/bin/env bash
# tools/fuzz.sh [seconds] [reader|all] [seed]: builds the readers' mutation
# fuzzer with the address and undefined-behaviour sanitizers and runs it over
# mutated copies of the built-in files (default: every reader, 600 s in all).
# Readers: config-xml, pack, save, bundle, bundles-info, translations, rich-text,
# payment-answer, ads-record, cascade_state, archeology_state, tournament_state,
# win_streak_record, prestige_leaderboard_record, cross_promo_state, cross_promo_config, adnetwork-inputs, ad-system-inputs,
# native-ad-answer, picture.
# A finding stops the run; the input that caused it stays in $TMPDIR/hm-fuzz-<pid>/last-<reader>.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-600}"
reader="${2:-all}"
seed="${3:-$(date +%s)}"
build_dir="$root/build/tests-sanitize"
"$root/tools/build.sh" "$build_dir" -DHM_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# The readers log every refused input; that goes to a file, the findings to the terminal.
log="$build_dir/fuzz-log.txt"
if ! "$build_dir/tests/fuzz/input_fuzz" "$reader" "$seconds" "$seed" "$root/resources" >"$log" 2>&1; then
  tail -n 80 "$log" >&2
  echo "fuzz: a reader failed with seed $seed (the whole log: $log)" >&2
  exit 1
fi
grep '^input_fuzz:' "$log"
