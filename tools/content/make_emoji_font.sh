#!/usr/bin/env bash
# Makes assets/fonts/PictavoEmoji.ttf: Noto Color Emoji (SIL OFL 1.1) cut down to the emoji Pictavo
# shows — every pictograph line of the puzzles in every language (tools/content/puzzles.tsv) and
# the emoji of reminder notifications and interface texts (UI_EMOJI_CODEPOINTS in content.py).
#
# The colour bitmaps (CBDT/CBLC) are kept, and so are the ligatures (GSUB) that join ZWJ sequences
# such as the pirate flag into one picture; the variation-sequence table keeps U+FE0F meaningful.
#
# Needs Debian's fonttools (pyftsubset) and fonts-noto-color-emoji.
set -euo pipefail

HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
ROOT="$(cd "$HERE/../.." && pwd)"
SOURCE="${NOTO_EMOJI:-/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf}"
OUT="$ROOT/assets/fonts/PictavoEmoji.ttf"
PYTHON="${PYTHON:-python3}"

command -v pyftsubset >/dev/null || { echo "make_emoji_font: pyftsubset (fonttools) is missing" >&2; exit 1; }
[ -f "$SOURCE" ] || { echo "make_emoji_font: $SOURCE is missing (fonts-noto-color-emoji)" >&2; exit 1; }

codepoints="$("$PYTHON" "$HERE/content.py" emoji-codepoints)"
[ -n "$codepoints" ] || { echo "make_emoji_font: no code points" >&2; exit 1; }

mkdir -p "$(dirname "$OUT")"
tmp="$OUT.tmp"
# --layout-features='*' keeps every GSUB ligature whose parts are all kept (ZWJ sequences).
# CBDT/CBLC are subset like the other tables (only the kept glyphs' bitmaps stay) and are named
# so they are never dropped. A bitmap font has no hinting to keep.
pyftsubset "$SOURCE" \
    --unicodes="$codepoints" \
    --layout-features='*' \
    --drop-tables-=CBDT,CBLC \
    --name-IDs='*' --name-languages='*' \
    --no-hinting \
    --output-file="$tmp"
mv "$tmp" "$OUT"

count=$(tr ',' '\n' <<< "$codepoints" | wc -l)
echo "make_emoji_font: assets/fonts/PictavoEmoji.ttf, $count code points, $(stat -c %s "$OUT") bytes"
