#!/usr/bin/env bash
# Checks the puzzle content, then builds and runs every test: the headless unit tests twice (under
# AddressSanitizer + UndefinedBehaviorSanitizer with warnings as errors, and in a plain optimised
# build, where the allocator behaves as a player's does), the real-window scripts under Xvfb, then the
# browser build played in headless Chromium and compared screen by screen with the desktop game.
# CI runs exactly this command on a fresh clone.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/deps.sh
# The puzzle content first (language files, pictures, emoji font): its rules, the difficulty curve,
# the decoy letters and the same-length rivals, read against CLDR's emoji names of each language.
./tools/content/install_npm.sh cldr
python3 tools/content/check_content.py
python3 tools/content/test_check_content.py

# Runs a test preset when it lists any test (a machine without Xvfb or node lists none).
run_tests() {
  local listed
  listed="$(ctest --preset "$1" -N)"
  if [[ "$listed" =~ Total\ Tests:\ [1-9] ]]; then
    ctest --preset "$1"
  fi
}

for preset in ci release; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(nproc)"
done
ctest --preset ci-unit
ctest --preset release-unit
run_tests ci-e2e

# The browser build and its tests (the browser driver comes from npm, pinned by package-lock.json).
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)"
./tools/web/check_reproducible.sh
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
run_tests web
