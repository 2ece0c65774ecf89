#!/usr/bin/env bash
# Installs the Debian packages the game needs (once; later runs are quick):
#   ./tools/deps.sh         everything: build, run and test on the desktop and in the browser
#   ./tools/deps.sh --web   only what the browser build and its local server need (tools/web.sh)
# Another apt at work (an unattended upgrade, a second terminal) is waited for, not failed on.
set -euo pipefail
WEB_PACKAGES=(make cmake python3 emscripten nlohmann-json3-dev libtweeny-dev)
PACKAGES=("${WEB_PACKAGES[@]}" build-essential pkg-config libgtest-dev libgmock-dev googletest libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libicu-dev
  xvfb xauth libgl1-mesa-dri libglx-mesa0 fonts-noto-core fonts-noto-color-emoji imagemagick chromium
  python3-fonttools libharfbuzz-bin  # the include-order check and the content check
  webkit2gtk-driver firefox-esr)  # the browser tests in WebKit (WebKitGTK's MiniBrowser) and Firefox
case "${1:-}" in
  --web) PACKAGES=("${WEB_PACKAGES[@]}") ;;
  "") ;;
  *) echo "deps.sh: unknown option $1 (--web)" >&2; exit 2 ;;
esac
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node and npm: Debian's, unless the machine already has them (NodeSource's nodejs carries its own
# npm and conflicts with Debian's npm package).
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"

# apt-get install waits for another apt's lock (DPkg::Lock::Timeout, in seconds); apt-get update does
# not (apt 2.6), so it is tried again while the package lists' lock is held, for as long.
update_lists() {
  local err
  err=$(mktemp)
  for _ in $(seq 120); do
    if $SUDO apt-get update 2>"$err"; then rm -f "$err"; return 0; fi
    grep -q "Could not get lock" "$err" || break
    echo "deps.sh: another apt is updating the package lists; waiting for it" >&2
    sleep 5
  done
  cat "$err" >&2; rm -f "$err"; return 1
}
update_lists
DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends "${missing[@]}"
