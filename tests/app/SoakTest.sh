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
#  - the resident memory after the last level exceeds that after level
#    SETTLED by more than 10 % (not under the sanitizers, whose quarantine of
#    freed memory makes the resident size theirs; see below for SETTLED),
#  - the live objects, components, bundles or textures on the meta screen grow
#    (apart from the window cache's one instance of each window type that has
#    shown, whose count may grow only with a new window type, and the
#    templates the asset caches keep, one per prefab loaded: a window first
#    shown late, such as the last-chance window at a player's first loss,
#    loads its prefab then)
#    once the content a new player unlocks has opened: the last level's
#    against the highest of the three levels from SETTLED on (or of those
#    before the last in a shorter run). Between the second level and the
#    sixth a new player first opens the upgrades window, whose instance the
#    window cache keeps from then on as it keeps every window of the common
#    windows' bundle (about 1,060 objects), and the reward, rate and dig-start
#    windows (about 120 more); the dig event starts and its five bundles load
#    (its art and music, held while it runs);
#    the font atlas fills to its budget (32 MB). The prestige round's
#    content follows once the restaurant's ten levels are done (levels 11 to
#    13). None of it is kept after its window or scene closes beyond the
#    cache's one instance per window type. From level 14 on nothing more
#    opens, so the resident size is compared from SETTLED on too: a leak
#    shows as growth over the levels that follow it,
#  - or any error, exception or assert is logged.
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
# A new device has no Facebook session to restore: that failure is expected.
if grep -E "\[Tp:\] (Error|Exception|Assert);" "$log" | grep -v "Couldn't restore Facebook session" >"$work/errors.txt"; then
  echo "SoakTest: the run logged errors:" >&2
  head -20 "$work/errors.txt" >&2
  status=1
fi
# field: the value after the word $1 on the meta screen's Memory line after level $2.
field() {
  grep "Memory: scene Start loaded" "$log" | sed -n "${2}p" |
    awk -v name="$1" '{ for (i = 1; i < NF; ++i) if ($i == name) print $(i + 1) }'
}
if [ "$played" -ge "$levels" ] && [ "$levels" -ge 3 ]; then
  rssS=$(field rss_kb "$settled")
  rssN=$(field rss_kb "$levels")
  echo "SoakTest: resident memory after level 2: $(field rss_kb 2) kB, after level $settled: $rssS kB, after level $levels: $rssN kB"
  if [ -z "$sanitized" ] && [ "$rssN" -gt $((rssS + rssS / 10)) ]; then
    echo "SoakTest: resident memory grew from ${rssS} kB after level $settled to ${rssN} kB after level $levels" >&2
    status=1
  fi
  first=$settled
  through=$((settled + 2 < levels - 1 ? settled + 2 : levels - 1))
  if [ "$first" -gt "$through" ]; then first=$through; fi
  # The window cache keeps one instance of each window type once it has shown
  # (bounded by the window types): a window first shown after the settled
  # levels adds its objects there, which is not growth, and the prefab it is
  # made from stays as a template (outside every world, so its components are
  # not among the world's). The objects and components outside the cache and
  # the templates must not grow; those inside only with a new window type.
  counted() {
    local value kept
    value=$(field "$1" "$2")
    case "$1" in
      objects) kept=$(($(field window_objects "$2") + $(field template_objects "$2"))) ;;
      components) kept=$(field window_components "$2") ;;
      *) kept=0 ;;
    esac
    echo $((value - ${kept:-0}))
  }
  highest() {
    local base=0 value level
    for level in $(seq "$first" "$through"); do
      value=$($1 "$2" "$level")
      if [ "${value:-0}" -gt "$base" ]; then base=$value; fi
    done
    echo "$base"
  }
  for name in objects components bundles textures; do
    base=$(highest counted "$name")
    last=$(counted "$name" "$levels")
    if [ "$last" -gt "$base" ]; then
      echo "SoakTest: $name on the meta screen (outside the window cache) grew from $base (levels $first to $through) to $last after level $levels" >&2
      status=1
    fi
  done
  if [ -n "$(field cached_windows "$levels")" ] &&
    [ "$(field cached_windows "$levels")" -le "$(highest field cached_windows)" ]; then
    for name in window_objects window_components; do
      base=$(highest field "$name")
      last=$(field "$name" "$levels")
      if [ "$last" -gt "$base" ]; then
        echo "SoakTest: the cached windows' $name grew from $base (levels $first to $through) to $last after level $levels without a new window" >&2
        status=1
      fi
    done
  fi
fi
exit "$status"
