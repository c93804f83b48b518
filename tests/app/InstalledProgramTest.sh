#!/usr/bin/env bash
# Installs the build into a temporary prefix and boots the installed program
# headless from another working folder, on a fresh data folder: it finds its
# resources and built-in bundles under the prefix, logs no error and leaves its
# working folder as it found it.
set -euo pipefail
build_dir="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build_dir" --prefix "$prefix" >"$work/install.txt"
for path in bin/hearthmere share/applications/hearthmere.desktop share/icons/hicolor/128x128/apps/hearthmere.png \
            share/hearthmere/resources/LogSettings.json share/hearthmere/resources/Configs \
            share/hearthmere/streaming/bundles; do
  if [ ! -e "$prefix/$path" ]; then
    echo "InstalledProgramTest: the install holds no $path" >&2
    exit 1
  fi
done
if [ -L "$prefix/share/hearthmere/resources" ] || [ -L "$prefix/share/hearthmere/streaming" ]; then
  echo "InstalledProgramTest: the installed data links back into the build" >&2
  exit 1
fi
if ! head -c 8 "$prefix/share/icons/hicolor/128x128/apps/hearthmere.png" | od -An -tx1 | grep -q "89 50 4e 47 0d 0a 1a 0a"; then
  echo "InstalledProgramTest: the icon is no PNG" >&2
  exit 1
fi
grep -qx "Exec=hearthmere" "$prefix/share/applications/hearthmere.desktop"
grep -qx "Icon=hearthmere" "$prefix/share/applications/hearthmere.desktop"
mkdir "$work/elsewhere"
cd "$work/elsewhere"
status=0
env -u HM_RESOURCES_DIR "$prefix/bin/hearthmere" --headless --frames 150 --accept-privacy --data-dir "$work/data" \
  >"$work/console.txt" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  tail -n 40 "$work/console.txt" >&2
  echo "InstalledProgramTest: the installed program ended with $status" >&2
  exit 1
fi
# As in the build's own smoke run, the one error a device without a Facebook
# session logs at every boot, and the crash-report service's report of its
# successful start (an error line by design), are left out.
if grep -E '^\[(Error|Exception)\]' "$work/console.txt" | grep -v "Couldn't restore Facebook session" |
  grep -v -E 'Firebase init finished\. Status: Available$' >&2; then
  echo "InstalledProgramTest: the installed program logged errors (above)" >&2
  exit 1
fi
if ! grep -q "scenes_loading\|Loading" "$work/console.txt"; then
  tail -n 40 "$work/console.txt" >&2
  echo "InstalledProgramTest: the installed program did not get to its loading scene" >&2
  exit 1
fi
if [ -n "$(ls -A "$work/elsewhere")" ]; then
  ls -A "$work/elsewhere" >&2
  echo "InstalledProgramTest: the installed program wrote into its working folder" >&2
  exit 1
fi
echo "InstalledProgramTest: installed and booted from $prefix"
