#!/usr/bin/env python3
"""Makes assets/fonts/PictavoEmojiMetrics.ttf, the emoji font of the browser build: the advances of
the emoji the emoji pictures (assets/emoji/atlas.json) draw, taken from assets/fonts/PictavoEmoji.ttf,
with empty outlines in place of its colour bitmaps.

  tools/content/make_emoji_metrics_font.py

The page draws each of those emoji from the pictures, on the space the font gives it, as the desktop
does; the colour bitmaps (CBDT) are what Firefox's font sanitizer and Safari refuse, so the browser
font has none. It keeps the ligatures (GSUB) that join a ZWJ sequence into one advance. An emoji the
pictures lack is not in this font: the browser draws it with the phone's own emoji font.

Needs Debian's fonttools."""
import json
import os
import sys

from fontTools import subset
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont, newTable

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content  # noqa: E402

ATLAS_INDEX = os.path.join(content.ROOT, "assets", "emoji", "atlas.json")
OUT = os.path.join(content.ROOT, "assets", "fonts", "PictavoEmojiMetrics.ttf")
ZWJ = 0x200D


def atlas_codepoints():
    with open(ATLAS_INDEX, encoding="utf-8") as f:
        emoji = json.load(f)["emoji"]
    cps = {ord(c) for e in emoji for c in e}
    return sorted(cps | {content.VS16, ZWJ})


def outline_free(font):
    """Every glyph an empty TrueType outline; the bitmap tables dropped."""
    order = font.getGlyphOrder()
    glyf = newTable("glyf")
    glyf.glyphOrder = order
    glyf.glyphs = {name: TTGlyphPen(None).glyph() for name in order}
    font["glyf"] = glyf
    font["loca"] = newTable("loca")
    for tag in ("CBDT", "CBLC", "sbix", "SVG ", "COLR", "CPAL"):
        if tag in font:
            del font[tag]
    maxp = font["maxp"]
    if maxp.tableVersion < 0x00010000:
        maxp.tableVersion = 0x00010000
        for field in ("maxPoints", "maxContours", "maxCompositePoints", "maxCompositeContours", "maxZones",
                      "maxTwilightPoints", "maxStorage", "maxFunctionDefs", "maxInstructionDefs", "maxStackElements",
                      "maxSizeOfInstructions", "maxComponentElements", "maxComponentDepth"):
            setattr(maxp, field, 0)
        maxp.maxZones = 1
    font["head"].indexToLocFormat = 0
    font["head"].glyphDataFormat = 0


def main():
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.drop_tables += ["CBDT", "CBLC"]
    options.hinting = False
    options.notdef_outline = False
    font = TTFont(content.EMOJI_FONT)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=atlas_codepoints())
    subsetter.subset(font)
    outline_free(font)
    font.save(OUT)
    print(f"make_emoji_metrics_font: assets/fonts/PictavoEmojiMetrics.ttf, {len(font.getGlyphOrder())} glyphs, "
          f"{os.path.getsize(OUT)} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
