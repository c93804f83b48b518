#!/usr/bin/env bash
# SoakJudge.sh on made-up logs of twenty levels: a healthy run whose content
# opens by the sixth level passes, and one with a window first shown late;
# runs that leak, one whose atlas passes its budget, one whose live objects
# grow, one whose cached windows grow without a new window and one that logs
# an error each fail, for the reason it names; a preloaded window first shown
# late fills the cache without a new cached window, and passes.
set -euo pipefail
judge="$(dirname "${BASH_SOURCE[0]}")/SoakJudge.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# make_log FILE LEAK_KB_PER_LEVEL ATLAS_LAST_KB OBJECTS_PER_LEVEL [LATE_WINDOW_LEVEL [CACHED_OBJECTS_PER_LEVEL [PRELOADED]]]:
# twenty levels of a new player, in the shape of a real run: the atlas fills
# by the third level; the upgrades window first shows at the fourth (the
# cache keeps it: 14 MB), the dig event's bundles load at the fifth and
# sixth, with two more windows; then nothing new opens (but a window first
# shown at LATE_WINDOW_LEVEL), apart from the leak from the second level on.
# PRELOADED=1: every window is cached from the start (shown_windows counts
# those shown), and the late window's first show fills it with 100 objects.
make_log() {
  local file="$1" leak="$2" atlas_last="$3" grow="$4" late="${5:-99}" cached_grow="${6:-0}" preloaded="${7:-0}"
  local level rss heap atlas windows bundles templates kept filled
  : >"$file"
  for level in $(seq 1 20); do
    case "$level" in
      1) rss=90000 windows=21 bundles=26 templates=95 ;;
      2) rss=104000 windows=21 bundles=27 templates=96 ;;
      3) rss=108000 windows=21 bundles=27 templates=96 ;;
      4) rss=122000 windows=22 bundles=27 templates=96 ;;
      5) rss=124000 windows=22 bundles=30 templates=96 ;;
      *) rss=125000 windows=24 bundles=32 templates=100 ;;
    esac
    atlas=$((level < 3 ? 19000 + 5000 * level : 32000))
    [ "$level" -eq 20 ] && atlas=$atlas_last
    if [ "$level" -ge "$late" ]; then
      windows=$((windows + 1))
      templates=$((templates + 1))
      rss=$((rss + 1000))
    fi
    heap=$((rss - 65000))
    [ "$level" -gt 2 ] && rss=$((rss + leak * (level - 2))) && heap=$((heap + leak * (level - 2)))
    kept="cached_windows $windows" filled=0
    if [ "$preloaded" = 1 ]; then
      kept="cached_windows 30 shown_windows $windows"
      [ "$level" -ge "$late" ] && filled=100
    fi
    echo "[D:] 07:00:0$((level % 10)); [Tg:] Common; [Tp:] Log; [M:] Memory: scene Start loaded; rss_kb $rss heap_kb $heap" \
      "objects $((3500 + grow * level)) template_objects $templates components 7800 bundles $bundles textures 0" \
      "atlas_kb $atlas $kept window_objects $((2000 + cached_grow * level + filled)) window_components 4600" >>"$file"
  done
}

failures=0
expect() {
  local what="$1" want="$2" file="$3" reason="${4:-}" output code=0
  output="$("$judge" "$file" 20 14 2>&1)" || code=$?
  if [ "$want" = pass ] && [ "$code" -ne 0 ]; then
    echo "FAIL: $what: the judge failed it:" >&2
    echo "$output" >&2
    failures=$((failures + 1))
  elif [ "$want" = fail ] && { [ "$code" -eq 0 ] || ! grep -q "$reason" <<<"$output"; }; then
    echo "FAIL: $what: the judge did not fail it for \"$reason\":" >&2
    echo "$output" >&2
    failures=$((failures + 1))
  else
    echo "ok: $what"
  fi
}

make_log "$work/healthy.log" 0 32000 0
expect "content opened by the sixth level (20 % over the second level's)" pass "$work/healthy.log"
make_log "$work/late.log" 0 32000 0 19
expect "a window first shown at the nineteenth level" pass "$work/late.log"
make_log "$work/leak.log" 1024 32000 0
expect "a megabyte a level" fail "$work/leak.log" "resident memory grew"
make_log "$work/small-leak.log" 800 32000 0
expect "0.8 MB a level (under 10 % from the fourteenth level on)" fail "$work/small-leak.log" "resident memory grew"
make_log "$work/late-leak.log" 800 32000 0 19
expect "0.8 MB a level with a window first shown at the nineteenth" fail "$work/late-leak.log" "resident memory grew"
make_log "$work/atlas.log" 0 40000 0
expect "the atlas over its budget" fail "$work/atlas.log" "over its budget"
make_log "$work/objects.log" 0 32000 3
expect "three objects a level" fail "$work/objects.log" "objects on the meta screen"
make_log "$work/cached.log" 0 32000 0 99 5
expect "the cached windows' objects growing without a new window" fail "$work/cached.log" "cached windows' window_objects grew"
make_log "$work/preloaded.log" 0 32000 0 19 0 1
expect "a preloaded window first shown at the nineteenth level" pass "$work/preloaded.log"
make_log "$work/preloaded-grow.log" 0 32000 0 99 5 1
expect "preloaded windows' objects growing without a first show" fail "$work/preloaded-grow.log" "cached windows' window_objects grew"
make_log "$work/errors.log" 0 32000 0
echo "[D:] 07:00:09; [Tg:] Common; [Tp:] Error; [M:] Something broke" >>"$work/errors.log"
expect "an error logged" fail "$work/errors.log" "logged errors"
exit $((failures > 0))
