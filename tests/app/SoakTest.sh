#!/usr/bin/env bash
# The soak run: a new player plays LEVELS levels headless with the scripted
# player, through the meta screen (its windows open and close between levels),
# on a fixed frame step of 1/20 s (the game is made for frames up to 1/3 s), so
# the run goes as fast as the machine does. At each
# scene load the program logs a "Memory:" line (resident size, heap in use,
# live objects, registered components, loaded bundles, textures, font atlas).
# The run fails when
#  - it does not finish LEVELS levels within LIMIT seconds of wall time,
#  - the program does not quit cleanly when asked to (under the address
#    sanitizer, a leak found at its exit fails it),
#  - or SoakJudge.sh finds its log wanting: memory that grows from level to
#    level, or an error logged (it says what it compares and why).
# Usage: SoakTest.sh <program> [LEVELS] [LIMIT] [SETTLED] [sanitized]
set -euo pipefail
program="$1"
levels="${2:-20}"
limit="${3:-900}"
settled="${4:-2}"
sanitized="${5:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
log="$work/soak.log"

# A new player boots into the first level; the k-th load of the meta screen
# follows the k-th level won.
metas() {
  local n
  n=$(grep -c "Memory: scene Start loaded" "$log" 2>/dev/null) || true
  echo "${n:-0}"
}

"$program" --headless --autoplay --fixed-step 0.05 --frames 100000000 --data-dir "$work/data" --log-file "$log" \
  >"$work/stdout.txt" 2>&1 &
child=$!
start=$SECONDS
while kill -0 "$child" 2>/dev/null; do
  if [ "$(metas)" -ge "$levels" ]; then break; fi
  if [ $((SECONDS - start)) -gt "$limit" ]; then break; fi
  sleep 1
done
kill -TERM "$child" 2>/dev/null || true
exit_status=0
wait "$child" || exit_status=$?
elapsed=$((SECONDS - start))

played=$(metas)
echo "SoakTest: $played of $levels levels in ${elapsed}s"
grep "Memory: scene Start loaded" "$log" | awk '{ print "  after level " NR ": " substr($0, index($0, "rss_kb")) }' || true

status=0
if [ "$exit_status" -ne 0 ]; then
  echo "SoakTest: the program ended with status $exit_status when asked to quit:" >&2
  tail -40 "$work/stdout.txt" >&2
  status=1
fi
if [ "$played" -lt "$levels" ]; then
  echo "SoakTest: only $played levels were played within ${limit}s" >&2
  tail -20 "$log" >&2
  status=1
fi
# A long run from a fresh folder, without --level, goes through the
# restaurants in their order: the burger picnic's ten levels, then the
# pizzeria, the sushi bar and the pancake house.
if [ "$levels" -ge 20 ]; then
  opened=$(grep -o "Boot: scene Kitchen_[A-Za-z]* starts" "$log" | awk '$3 != "Kitchen_Common" && !seen[$3]++ { printf "%s ", $3 }')
  expected="Kitchen_BurgerPicnicParty Kitchen_Bellissimo Kitchen_Sushi Kitchen_Pancakes "
  if [ "$opened" != "$expected" ]; then
    echo "SoakTest: the restaurants opened in the order '$opened', not '$expected'" >&2
    status=1
  fi
fi
judge="$(dirname "${BASH_SOURCE[0]}")/SoakJudge.sh"
"$judge" "$log" "$levels" "$settled" "$sanitized" || status=1
exit "$status"
