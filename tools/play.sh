#!/usr/bin/env bash
# Builds the game (release) and starts it with the bundled content. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target pictavo
exec ./build/release/pictavo "$@"
