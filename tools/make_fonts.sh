#!/usr/bin/env bash
# Copies the game's UI fonts into assets/fonts/:
#   NotoSans-Regular.ttf (body text) and NotoSans-Bold.ttf (titles, buttons, tiles, slot letters).
# Needs the Debian package fonts-noto-core (Noto Sans, SIL Open Font License 1.1).
# The colour emoji font used by pictograph puzzles is made with the puzzle content, not here.
# Run from the repository root: bash tools/make_fonts.sh   (safe to re-run)
set -euo pipefail
cd "$(dirname "$0")/.."   # work from the repository root wherever we are called from

src=/usr/share/fonts/truetype/noto
dst=assets/fonts

if [[ ! -f "$src/NotoSans-Regular.ttf" || ! -f "$src/NotoSans-Bold.ttf" ]]; then
    echo "make_fonts.sh: Noto Sans not found in $src; install it with: apt-get install fonts-noto-core" >&2
    exit 1
fi

mkdir -p "$dst"
for face in Regular Bold; do
    install -m 0644 "$src/NotoSans-$face.ttf" "$dst/NotoSans-$face.ttf"
done
echo "make_fonts.sh: wrote $dst/NotoSans-Regular.ttf and $dst/NotoSans-Bold.ttf"
