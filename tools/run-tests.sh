#!/usr/bin/env bash
# Sets up, builds and runs every test. HM_SANITIZE=1 builds with address and
# undefined-behaviour sanitizers.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/setup.sh"
build_dir="$root/build/tests"
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${HM_SANITIZE:-0}" = "1" ]; then
  build_dir="$root/build/tests-sanitize"
  options+=(-DHM_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
fi
"$root/tools/build.sh" "$build_dir" "${options[@]}"
# The program itself must boot and quit cleanly.
"$build_dir/app/hearthmere" --headless --frames 120 --data-dir "$build_dir/smoke-data" >/dev/null
cd "$build_dir"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
