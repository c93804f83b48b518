#!/usr/bin/env bash
# tools/job-pools.sh <kind> [available-MiB [jobs]]: prints "COMPILE HEAVY LINK",
# how many library compiles, test-source compiles and links a build of this
# kind may run at once.
#
# kind: sanitize (the address/undefined-behaviour or the ThreadSanitizer
# build) or plain (any other). available-MiB defaults to the memory available
# now (MemAvailable of /proc/meminfo: free memory plus what the kernel can
# reclaim, less what other programs hold), jobs to HM_JOBS or the processor
# count. The configure step (CMakeLists.txt) runs this, and tools/build.sh
# configures before every build, so each build is sized from the memory that
# is available when it starts, never from the machine's total.
#
# The figures are each job's peak memory, measured (tools/compile-cost.py for
# the compiles; /usr/bin/time -v on the links):
# - a library unit (four sources compiled as one, cmake/Hearthmere.cmake's
#   HM_UNITY_BATCH): half of them peak under 470 MiB, nine in ten under
#   980 MiB, the largest near 1.4 GiB (sanitized, all 300 units; one source
#   alone: half under 420 MiB, nine in ten under 770 MiB); counted at
#   1152 MiB, so that a run of them together stays under what they are
#   counted at;
# - a test unit (two test sources, the heavy pool): the game headers a test
#   includes cost 0.5-0.75 GiB before its own code; half of the units peak
#   under 750 MiB, nine in ten under 1.22 GiB, the largest near 1.5 GiB
#   (sanitized, 195 of the 270 units); counted at 1.5 GiB;
# - a link: a sanitized test program takes 3.7 GB with mold or lld (up to
#   5.6 GB for the largest with lld), a plain one less; counted at 5 and 3 GiB.
#   Links take seconds with mold: at most two run at once, and they get at
#   most a quarter of the memory.
# A tenth of the available memory (at least 1 GiB) is left to the rest of the
# machine. Of what the links leave, the test sources get up to two thirds
# (they are a third of the sources but the slower half of the work, and the
# last to finish) and the library sources share the rest, so that every job at its counted peak
# together still fits. At least one of each always runs; the job count caps
# each pool (the build runs no more jobs than that at once in all).
set -euo pipefail
kind="${1:?kind: sanitize or plain}"
available="${2:-}"
jobs="${3:-${HM_JOBS:-$(nproc)}}"
if [ -z "$available" ]; then
  available="$(awk '/^MemAvailable:/ { print int($2 / 1024) }' /proc/meminfo 2>/dev/null || true)"
  # A kernel that does not tell: one link and a few compiles.
  if [ -z "$available" ]; then available=8192; fi
fi
compile_mib=1152
heavy_mib=1536
case "$kind" in
  sanitize) link_mib=5120 ;;
  plain) link_mib=3072 ;;
  *) echo "job-pools: unknown kind '$kind' (sanitize or plain)" >&2; exit 2 ;;
esac
reserve=$(( available / 10 ))
if [ "$reserve" -lt 1024 ]; then reserve=1024; fi
budget=$(( available - reserve ))
if [ "$budget" -lt 0 ]; then budget=0; fi
clamp() { # clamp VALUE MAX: VALUE within 1..MAX
  local v="$1"
  if [ "$v" -gt "$2" ]; then v="$2"; fi
  if [ "$v" -lt 1 ]; then v=1; fi
  echo "$v"
}
link=$(clamp $(( budget / 4 / link_mib )) $(( jobs < 4 ? 1 : 2 )))
rest=$(( budget - link * link_mib ))
if [ "$rest" -lt 0 ]; then rest=0; fi
heavy=$(clamp $(( rest * 2 / 3 / heavy_mib )) "$jobs")
compile=$(clamp $(( (rest - heavy * heavy_mib) / compile_mib )) "$jobs")
echo "$compile $heavy $link"
