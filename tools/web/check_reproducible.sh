#!/usr/bin/env bash
# The same sources give the same site, byte for byte: links the browser build's game again and
# compares every file of the site with the one before (a changed file is a new service worker
# version, which every player's browser downloads whole).
#
#   tools/web/check_reproducible.sh [BUILD_DIR]   (the web preset's build/web by default)
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build/web}"
site="$build/site"
[[ -f "$site/pictavo.js" ]] || { echo "check_reproducible: no built site in $site (cmake --build --preset web)" >&2; exit 2; }
hashes() { (cd "$site" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }
before="$(hashes)"
rm "$site/pictavo.js"   # the next build links the game again, with every step after it
built="$(mktemp)"
trap 'rm -f "$built"' EXIT
if ! NODE_PATH=/usr/share/nodejs cmake --build "$build" -j 8 >"$built" 2>&1; then
  tail -n 30 "$built" >&2
  echo "check_reproducible: the build failed (its last lines above)" >&2
  exit 1
fi
if ! diff <(echo "$before") <(hashes); then
  echo "check_reproducible: the site linked again is not the same (the files above differ)" >&2
  exit 1
fi
echo "check_reproducible: the site linked again is the same, byte for byte ($(echo "$before" | wc -l) files)"
