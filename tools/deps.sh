#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test (once; later runs are quick).
set -euo pipefail
PACKAGES=(build-essential cmake pkg-config libgtest-dev libgmock-dev googletest libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libpng-dev nlohmann-json3-dev libicu-dev
  libtweeny-dev xvfb xauth libgl1-mesa-dri libglx-mesa0 fonts-noto-core fonts-noto-color-emoji imagemagick
  emscripten chromium
  python3 python3-fonttools libharfbuzz-bin)  # the include-order check and the content check
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node and npm for the browser tests: Debian's, unless the machine already has them (NodeSource's
# nodejs carries its own npm and conflicts with Debian's npm package).
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
