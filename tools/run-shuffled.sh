#!/usr/bin/env bash
# tools/run-shuffled.sh <build-dir> [seed]: runs every test program once whole,
# its tests in an order shuffled with the seed (printed, so that a failing
# order repeats: pass it back), each program from an empty working folder of
# its own. A test that leaves state behind for a later one fails here, and so
# does a program that leaves anything in its working folder.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$(cd "$1" && pwd)"
seed="${2:-${HM_SHUFFLE_SEED:-$(( (RANDOM << 15 | RANDOM) % 99999 + 1 ))}}"
echo "run-shuffled: seed $seed (tools/run-shuffled.sh $1 $seed repeats this order)"
# The window tests run under their own virtual display (their ctest entries);
# here they see none and skip, as they do in a plain ctest run.
unset DISPLAY WAYLAND_DISPLAY
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mapfile -t programs < <(find "$build_dir/tests" -type f -name '*_tests' -perm -u+x | sort)
run_one() {
  local program="$1" seed="$2" work="$3" root="$4"
  local name
  name="$(basename "$program")"
  mkdir -p "$work/$name/cwd"
  if ! (cd "$work/$name/cwd" && HM_RESOURCES_DIR="$root/resources" timeout 1500 "$program" \
          --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 >"$work/$name/log.txt" 2>&1); then
    tail -n 80 "$work/$name/log.txt" >&2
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
  xargs -P "${HM_JOBS:-$(nproc)}" -I{} bash -c 'run_one "$@"' _ {} "$seed" "$work" "$root"
