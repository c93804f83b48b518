#!/usr/bin/env bash
# tools/build.sh <build-dir> [cmake options...]: configures (once) and builds
# everything, or only the targets HM_TARGETS names (separated by spaces).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$1"
# Paths below the checkout are hashed relative to it, so another clone (a CI
# run) reuses the compiler cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
shift
cmake -S "$root" -B "$build_dir" -G Ninja "$@" >/dev/null
targets=()
for target in ${HM_TARGETS:-}; do targets+=(--target "$target"); done
cmake --build "$build_dir" --parallel "${HM_JOBS:-$(nproc)}" "${targets[@]}"
