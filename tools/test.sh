#!/usr/bin/env bash
# Checks the puzzle content, builds with AddressSanitizer + UndefinedBehaviorSanitizer and runs every
# test: the headless unit tests, then the real-window scripts under Xvfb, then the browser build
# played in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/deps.sh
# The puzzle content first (language files, pictures, emoji font): its rules, the difficulty curve,
# the decoy letters and the same-length rivals, read against CLDR's emoji names of each language.
./tools/content/install_npm.sh cldr
python3 tools/content/check_content.py
python3 tools/content/test_check_content.py
preset="${PICTAVO_PRESET:-debug}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
unit_preset=unit; e2e_preset=e2e
[ "$preset" = ci ] && unit_preset=ci-unit && e2e_preset=ci-e2e
ctest --preset "$unit_preset"
listed="$(ctest --preset "$e2e_preset" -N)"
if [[ "$listed" =~ Total\ Tests:\ [1-9] ]]; then
  ctest --preset "$e2e_preset"
fi

# The browser build and its tests (the browser driver comes from npm, pinned by package-lock.json).
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)"
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
listed="$(ctest --preset web -N)"
if [[ "$listed" =~ Total\ Tests:\ [1-9] ]]; then
  ctest --preset web
fi
