#!/usr/bin/env bash
# tools/run-shuffled.sh <build-dir> [seed] [program...]: runs every test
# program once whole (or the named ones), its tests in an order shuffled with
# the seed (printed, so that a failing order repeats: pass it back), each
# program from an empty working folder of its own. A test that leaves state
# behind for a later one fails here, and so does a program that leaves anything
# in its working folder. A seed of - (or none) takes HM_SHUFFLE_SEED or a
# random one.
#
# tools/run-tests.sh runs these as ctest entries ("<program>_shuffled", one
# program each, configured with HM_SHUFFLED_TESTS), so that they share the
# machine's cores with the rest of the suite instead of running after it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
given="$1"
build_dir="$(cd "$1" && pwd)"
seed="${2:-}"
if [ -z "$seed" ] || [ "$seed" = - ]; then seed="${HM_SHUFFLE_SEED:-$(( (RANDOM << 15 | RANDOM) % 99999 + 1 ))}"; fi
shift $(( $# < 2 ? $# : 2 ))
echo "run-shuffled: seed $seed (tools/run-shuffled.sh $given $seed${*:+ $*} repeats this order)"
# The window tests run under their own virtual display (their ctest entries):
# HM_SHUFFLE_FILTER (a negative gtest filter, which the program's shuffled ctest
# entry sets) leaves them out; run by hand without it, they see no display and
# skip.
unset DISPLAY WAYLAND_DISPLAY
filter=()
if [ -n "${HM_SHUFFLE_FILTER:-}" ]; then filter=(--gtest_filter="$HM_SHUFFLE_FILTER"); fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
if [ $# -gt 0 ]; then
  programs=("$@")
else
  mapfile -t programs < <(find "$build_dir/tests" -type f -name '*_tests' -perm -u+x | sort)
fi
run_one() {
  local program="$1" seed="$2" work="$3" root="$4"
  shift 4
  local name
  name="$(basename "$program")"
  mkdir -p "$work/$name/cwd"
  if ! (cd "$work/$name/cwd" && HM_RESOURCES_DIR="$root/resources" timeout 1500 "$program" \
          --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 "$@" >"$work/$name/log.txt" 2>&1); then
    # The failures first (a program's log lines may bury them), then the end.
    grep -E -B 2 -A 12 '^\[  FAILED  \]|: Failure$|^\[  SKIPPED \]' "$work/$name/log.txt" | head -n 200 >&2 || true
    tail -n 40 "$work/$name/log.txt" >&2
    echo "run-shuffled: $name failed with seed $seed" >&2
    return 1
  fi
  if [ -n "$(ls -A "$work/$name/cwd")" ]; then
    (cd "$work/$name/cwd" && find . -mindepth 1 | head -n 20) >&2
    echo "run-shuffled: $name left files in its working folder (above)" >&2
    return 1
  fi
  echo "run-shuffled: $name passed"
}
export -f run_one
printf '%s\n' "${programs[@]}" |
  xargs -P "${HM_JOBS:-$(nproc)}" -I{} bash -c 'run_one "$@"' _ {} "$seed" "$work" "$root" "${filter[@]}"
