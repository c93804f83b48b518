#!/usr/bin/env bash
# Sets up, builds and runs the game. Arguments go to the program (see --help).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/setup.sh"
"$root/tools/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DHM_BUILD_TESTS=OFF -DHM_BUILD_BENCH=OFF
exec "$root/build/release/app/hearthmere" "$@"
