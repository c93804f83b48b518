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
started="$(date +%s)"
cmake --build "$build_dir" --parallel "${HM_JOBS:-$(nproc)}" "${targets[@]}"
# What this run's compiles cost at their peak (the launcher's job-memory/costs.tsv;
# a compiler cache hit costs next to nothing).
costs="$build_dir/job-memory/costs.tsv"
if [ -f "$costs" ]; then
  awk -F'\t' -v since="$started" '
    $1 >= since && $5 ~ /compile/ {
      n++; if ($2 > 1024) over++
      if ($2 > peak) { peak = $2; unit = $6 }
    }
    END { if (n) printf "build: %d compiles, %d over 1 GiB, the largest %d MiB (%s)\n", n, over, peak, unit }
  ' "$costs"
fi
