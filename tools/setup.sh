#!/usr/bin/env bash
# Installs the Debian packages that building and testing Hearthmere needs.
# Idempotent: installs only what is missing and runs apt-get update only then.
set -euo pipefail

packages=(
  g++ cmake ninja-build ccache pkg-config lld mold
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libxml2-dev libzip-dev zlib1g-dev libcurl4-openssl-dev libssl-dev libcpp-httplib-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libimgui-dev libfontconfig-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  fonts-dejavu-core xvfb xauth librsvg2-bin
  # clang with libFuzzer's runtime: the coverage-guided fuzzer (tools/run-fuzz-coverage.sh)
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
echo "setup: installing ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
echo "setup: done"
