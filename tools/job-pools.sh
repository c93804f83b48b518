#!/usr/bin/env bash
# tools/job-pools.sh <kind> [available-MiB [jobs]]: prints "COMPILE LINK", how
# many compiles and how many links a build of this kind may run at once.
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
# - a compile: the heaviest sources take 1.0-1.35 GB sanitized (the kitchen's
#   window and view tests) and up to 1.2 GB in RelWithDebInfo, most under
#   0.6 GB; a compile is counted at 1.25 GiB;
# - a link: a sanitized test program takes 3.7 GB with mold or lld (up to
#   5.6 GB for the largest with lld), a plain one less; counted at 5 and 3 GiB.
# A tenth of the available memory (at least 1 GiB) is left to the rest of the
# machine. Links get at most half of what is left, then the compiles share the
# rest, so that every link and every compile at its peak together still fit.
# At least one of each always runs.
set -euo pipefail
kind="${1:?kind: sanitize or plain}"
available="${2:-}"
jobs="${3:-${HM_JOBS:-$(nproc)}}"
if [ -z "$available" ]; then
  available="$(awk '/^MemAvailable:/ { print int($2 / 1024) }' /proc/meminfo 2>/dev/null || true)"
  # A kernel that does not tell: one link and a few compiles.
  if [ -z "$available" ]; then available=8192; fi
fi
compile_mib=1280
case "$kind" in
  sanitize) link_mib=5120 ;;
  plain) link_mib=3072 ;;
  *) echo "job-pools: unknown kind '$kind' (sanitize or plain)" >&2; exit 2 ;;
esac
reserve=$(( available / 10 ))
if [ "$reserve" -lt 1024 ]; then reserve=1024; fi
budget=$(( available - reserve ))
if [ "$budget" -lt 0 ]; then budget=0; fi
link=$(( budget / 2 / link_mib ))
max_link=$(( jobs / 2 ))
if [ "$link" -gt "$max_link" ]; then link=$max_link; fi
if [ "$link" -lt 1 ]; then link=1; fi
compile=$(( (budget - link * link_mib) / compile_mib ))
if [ "$compile" -gt "$jobs" ]; then compile=$jobs; fi
if [ "$compile" -lt 1 ]; then compile=1; fi
echo "$compile $link"
