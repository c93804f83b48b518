#!/usr/bin/env bash
# Judges a soak run's log (see SoakTest.sh): the meta screen's "Memory:" line
# after each level won (resident size, heap in use, live objects, components,
# bundles, textures, font atlas, the window cache's kept instances) and the
# errors logged. It fails when
#  - the resident memory grows from level to level once the game's content has
#    opened. Growth is judged from level B, the level whose meta screen first
#    shows the run's last set of content: the window types the window cache
#    keeps, the prefab templates and the loaded bundles change no more after
#    it (B is at most the sixth level before the last, so that six levels are
#    always judged, and at least the second). From B to the last level it may
#    grow by 10 % of B's, shared out over the levels since the second: the
#    rate at which it may grow over the whole run (10 % from the second level
#    to the last), over the levels in which nothing new opened. Content first
#    opened costs its memory once, at the level it opens (the upgrades
#    window's instance in the cache about 14 MB at the fourth level, the dig
#    event's bundles at the fifth and sixth); a leak costs it every level
#    and shows over the levels after B. Not under the sanitizers, whose
#    quarantine of freed memory makes the resident size theirs.
#  - the font atlas on the meta screen exceeds its budget (32 MB); it fills
#    to the budget by about the third level and keeps within it,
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
#    (its art and music, held while it runs). After the burger picnic's ten
#    levels come the pizzeria's, the sushi bar's and the pancake house's three
#    each: the first level of each loads its kitchen's templates and bundles,
#    which stay loaded (about 35 templates and 3 bundles on the meta screens
#    after levels 12, 15 and 18); the prestige round follows the nineteenth
#    (its window first shows by level 21, a template by level 26).
#    None of it is kept after its window or scene closes beyond the cache's
#    one instance per window type,
#  - or any error, exception or assert is logged.
# Usage: SoakJudge.sh <log> <LEVELS> <SETTLED> [sanitized]
set -euo pipefail
log="$1"
levels="$2"
settled="$3"
sanitized="${4:-}"
atlas_budget_kb=32768

status=0
# A new device has no Facebook session to restore: that failure is expected; the
# crash-report service reports its successful start at error level.
errors="$(grep -E "\[Tp:\] (Error|Exception|Assert);" "$log" | grep -v "Couldn't restore Facebook session" |
  grep -v -E 'Firebase init finished\. Status: Available$' || true)"
if [ -n "$errors" ]; then
  echo "SoakTest: the run logged errors:" >&2
  echo "$errors" | head -20 >&2
  status=1
fi
# field: the value after the word $1 on the meta screen's Memory line after level $2.
field() {
  grep "Memory: scene Start loaded" "$log" | sed -n "${2}p" |
    awk -v name="$1" '{ for (i = 1; i < NF; ++i) if ($i == name) print $(i + 1) }'
}
played=$(grep -c "Memory: scene Start loaded" "$log" || true)
if [ "${played:-0}" -lt "$levels" ] || [ "$levels" -lt 3 ]; then exit "$status"; fi

# The windows counted: those shown at least once where the log has them (a
# preloaded window is cached before its first show, which fills it), else
# those cached.
windows=cached_windows
if [ -n "$(field shown_windows 1)" ]; then windows=shown_windows; fi
# B: the level after which no window type, template or bundle came or went.
footprint() { echo "$(field "$windows" "$1") $(field template_objects "$1") $(field bundles "$1")"; }
opened=2
for level in $(seq 3 "$levels"); do
  if [ "$(footprint "$level")" != "$(footprint $((level - 1)))" ]; then opened=$level; fi
done
base=$((opened < levels - 6 ? opened : levels - 6))
if [ "$base" -lt 2 ]; then base=2; fi
rss2=$(field rss_kb 2)
rssB=$(field rss_kb "$base")
rssN=$(field rss_kb "$levels")
# The growth is the heap's, the font atlas apart: the atlas fills to its
# budget and is flushed again (its own check is below), and the resident size
# moves by a few megabytes with the allocator's pages from run to run, where
# the heap in use of the scripted run is the same each time.
coreB=$(($(field heap_kb "$base") - $(field atlas_kb "$base")))
coreN=$(($(field heap_kb "$levels") - $(field atlas_kb "$levels")))
# 10 % of B's, times the share of the run's levels after the second that follow B.
allowed=$((rssB * (levels - base) / (10 * (levels - 2))))
echo "SoakTest: resident memory after level 2: $rss2 kB; after level $base (content last opened at level $opened):" \
  "$rssB kB; after level $levels: $rssN kB; the heap in use, the atlas apart, $coreB kB and $coreN kB (may grow by $allowed kB)"
if [ -z "$sanitized" ] && [ "$coreN" -gt $((coreB + allowed)) ]; then
  echo "SoakTest: resident memory grew (the heap in use, the atlas apart) from ${coreB} kB after level $base to ${coreN} kB after level $levels," \
    "more than $allowed kB" >&2
  status=1
fi
for level in $(seq 1 "$levels"); do
  atlas=$(field atlas_kb "$level")
  if [ "${atlas:-0}" -gt "$atlas_budget_kb" ]; then
    echo "SoakTest: the font atlas holds $atlas kB after level $level, over its budget of $atlas_budget_kb kB" >&2
    status=1
  fi
done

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
# grew READER WHERE WHY NAME...: fails for each NAME whose last level's count,
# read by READER, is above the highest of the settled levels'; WHERE names the
# count (a printf format taking NAME), WHY ends the message.
grew() {
  local reader="$1" where="$2" why="$3" name base last
  shift 3
  for name in "$@"; do
    base=$(highest "$reader" "$name")
    last=$("$reader" "$name" "$levels")
    if [ "$last" -gt "$base" ]; then
      echo "SoakTest: $(printf "$where" "$name") grew from $base (levels $first to $through) to $last after level $levels$why" >&2
      status=1
    fi
  done
}
grew counted "%s on the meta screen (outside the window cache)" "" objects components bundles textures
if [ -n "$(field "$windows" "$levels")" ] &&
  [ "$(field "$windows" "$levels")" -le "$(highest field "$windows")" ]; then
  grew field "the cached windows' %s" " without a new window" window_objects window_components
fi
exit "$status"
