#!/usr/bin/env python3
"""Makes assets/emoji/atlas.png and atlas.json: every emoji of the puzzles' pictograph lines drawn
from the same Fluent Emoji pictures (MIT, Microsoft) as the puzzle cards, so a pictograph on the
board, in the level grid, on the level-complete panel and in a shared picture looks like the cards.
The renderers draw an emoji from the atlas where it has one and from the emoji font otherwise.

  tools/content/make_emoji_atlas.py

atlas.json: {"cell": pixel size of a square cell, "columns": cells per row, "emoji": [the emoji of
each cell in reading order, without variation selectors]}. Each picture fills its cell but for a
small margin, as a font's emoji fills its em box.

Needs the npm packages of make_pictures.sh (in $PICTAVO_NPM_DIR), rsvg-convert, ImageMagick and
pngquant."""
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content  # noqa: E402

CELL = 128
MARGIN = 6
COLUMNS = 16
OUT_DIR = os.path.join(content.ROOT, "assets", "emoji")


def atlas_emoji():
    """Every emoji of every pictograph line, once, in a stable order."""
    seen = []
    for levels in content.load_puzzles().values():
        for p in levels:
            for emoji in content.split_emoji(p["imageText"] or ""):
                key = emoji.replace(chr(content.VS16), "")
                if key not in seen:
                    seen.append(key)
    return seen


def draw_cell(emoji, out):
    svg = os.path.join(content.FLUENT_SVG_DIR, content.emoji_slug(emoji) + ".svg")
    inner = CELL - 2 * MARGIN
    raw = out + ".raw.png"
    subprocess.run(["rsvg-convert", "-w", str(inner), "-h", str(inner), "--keep-aspect-ratio", svg, "-o", raw],
                   check=True)
    subprocess.run(["convert", raw, "-background", "none", "-gravity", "center", "-extent", f"{CELL}x{CELL}", out],
                   check=True)


def main():
    for tool in ("rsvg-convert", "convert", "montage", "pngquant"):
        if not shutil.which(tool):
            print(f"make_emoji_atlas: {tool} is missing", file=sys.stderr)
            return 1
    try:
        emoji = atlas_emoji()
        with tempfile.TemporaryDirectory() as work:
            cells = []
            for i, e in enumerate(emoji):
                cells.append(os.path.join(work, f"{i:04d}.png"))
                draw_cell(e, cells[-1])
            os.makedirs(OUT_DIR, exist_ok=True)
            sheet = os.path.join(work, "atlas.png")
            subprocess.run(["montage", *cells, "-tile", f"{COLUMNS}x", "-geometry", f"{CELL}x{CELL}+0+0",
                            "-background", "none", f"PNG32:{sheet}"], check=True)
            # Many emoji share one palette here, so pngquant may not reach its quality for all of
            # them: then the full-colour sheet is kept.
            out = os.path.join(OUT_DIR, "atlas.png")
            quantised = subprocess.run(["pngquant", "--quality", "65-95", "--strip", "--force", "--output", out,
                                        sheet]).returncode == 0
            if not quantised:
                shutil.copyfile(sheet, out)
    except content.ContentError as e:
        print(f"make_emoji_atlas: {e}", file=sys.stderr)
        return 1
    with open(os.path.join(OUT_DIR, "atlas.json"), "w", encoding="utf-8") as f:
        json.dump({"cell": CELL, "columns": COLUMNS, "emoji": emoji}, f, ensure_ascii=False, indent=1)
        f.write("\n")
    print(f"make_emoji_atlas: {len(emoji)} emoji, {os.path.getsize(out)} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
