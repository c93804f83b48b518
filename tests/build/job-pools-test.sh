#!/usr/bin/env bash
# The build's job pools for machines of several sizes: every compile (library
# and test sources) and link at its counted peak fits in what was available,
# with a tenth kept back; at least one of each runs however little is free;
# the job count caps each pool.
set -euo pipefail
pools="$(dirname "${BASH_SOURCE[0]}")/../../tools/job-pools.sh"
failed=0
# kind available-MiB jobs -> expected library compiles, test-source compiles, links
while read -r kind available jobs want; do
  [ -z "$kind" ] && continue
  got="$(bash "$pools" "$kind" "$available" "$jobs")"
  read -r compile heavy link <<<"$got"
  case "$kind" in sanitize) link_mib=5120 ;; *) link_mib=3072 ;; esac
  if [ "$got" != "$want" ]; then
    echo "FAIL $kind ${available} MiB ${jobs} jobs: got '$got', want '$want'"; failed=$((failed + 1))
  elif [ "$available" -ge 8192 ] &&
    [ $(( compile * 1152 + heavy * 1536 + link * link_mib )) -gt $(( available * 9 / 10 )) ]; then
    echo "FAIL $kind ${available} MiB ${jobs} jobs: $got needs more than nine tenths"; failed=$((failed + 1))
  elif [ "$compile" -gt "$jobs" ] || [ "$heavy" -gt "$jobs" ] || [ "$link" -lt 1 ] || [ "$compile" -lt 1 ] ||
    [ "$heavy" -lt 1 ]; then
    echo "FAIL $kind ${available} MiB ${jobs} jobs: $got out of range"; failed=$((failed + 1))
  fi
done <<'TABLE'
sanitize 23000 15 5 6 1
sanitize 24000 8 4 7 1
sanitize 18000 8 4 4 1
sanitize 12000 8 2 2 1
sanitize 6000 8 1 1 1
sanitize 2000 8 1 1 1
sanitize 64000 32 14 20 2
sanitize 24000 4 4 4 1
sanitize 24000 1 1 1 1
plain 23000 15 5 7 1
plain 12000 8 2 3 1
plain 24000 8 5 8 1
plain 3000 15 1 1 1
TABLE
# With no figures it reads the memory available now and still prints two counts.
read -r compile heavy link <<<"$(bash "$pools" sanitize)"
if ! [ "$compile" -ge 1 ] || ! [ "$heavy" -ge 1 ] || ! [ "$link" -ge 1 ]; then echo "FAIL: no counts from /proc/meminfo"; failed=$((failed + 1)); fi
if bash "$pools" other 1000 1 2>/dev/null; then echo "FAIL: an unknown kind was accepted"; failed=$((failed + 1)); fi
if [ "$failed" -gt 0 ]; then echo "job-pools-test: $failed failed"; exit 1; fi
echo "job-pools-test: passed"
