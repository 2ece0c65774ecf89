#!/usr/bin/env python3
"""Lays out the game's assets for the browser build.

  pack_assets.py ASSETS PACKED SITE

PACKED becomes the folder packed into pictavo.data, which the page loads before the game starts:
every asset but the notes (*.md), with two changes. The pictures in the folders of assets/Resources
(the puzzle pictures and their grid copies, one folder per category, the hint and category
pictures) and the emoji sheet are most of the content, and a player sees a few of them at a time
(a screen without emoji needs no sheet at all): each whole file goes
to SITE/assets/, where the browser fetches it when the game first draws it, and PACKED holds only
its first 33 bytes (the PNG signature and header, which give its size at once), all of them in one
index, PACKED/site_pictures.json ({"Resources/animals/1.png": header in base64}): the page makes a
picture's file from it when the game first looks for it (boot.js), not a thousand files before the
game starts. The service worker keeps every file of the site, so the game still plays offline. The game's own
pages (*.html, the privacy policy) go to SITE/assets/ only: the browser opens them from the site.
The fonts go to SITE/fonts/ only: the page fetches them as it opens, while the game's code and this
package download, and the browser draws the text (the desktop's colour emoji font is not among
them: the page draws emoji from the emoji pictures)."""
import base64
import json
import os
import shutil
import sys

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
PAGE_FONTS = ("NotoSans-Regular.ttf", "NotoSans-Bold.ttf", "PictavoEmojiMetrics.ttf")
HEADER_BYTES = 33  # signature (8) + IHDR length, type, 13 bytes of data, CRC (25)
PICTURE_INDEX = "site_pictures.json"


def fetched_later(rel):
    parts = rel.split(os.sep)
    if parts == ["emoji", "atlas.png"]:
        return True  # the emoji sheet: asked for at the first line with an emoji
    return len(parts) >= 3 and parts[0] == "Resources" and rel.lower().endswith(".png")


def main(argv):
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    assets, packed, site = argv[1:]
    served = os.path.join(site, "assets")
    fonts = os.path.join(site, "fonts")
    for folder in (packed, served, fonts):
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
    headers = {}
    for root, _, files in os.walk(assets):
        for name in files:
            source = os.path.join(root, name)
            rel = os.path.relpath(source, assets)
            if name.endswith(".md"):
                continue
            if rel.split(os.sep)[0] == "fonts":
                if name in PAGE_FONTS:
                    shutil.copyfile(source, os.path.join(fonts, name))
                continue
            if name.endswith(".html"):
                # A page of the game's own (the privacy policy): the browser opens it from the site,
                # the game never reads it.
                whole = os.path.join(served, rel)
                os.makedirs(os.path.dirname(whole), exist_ok=True)
                shutil.copyfile(source, whole)
                continue
            if not fetched_later(rel):
                target = os.path.join(packed, rel)
                os.makedirs(os.path.dirname(target), exist_ok=True)
                shutil.copyfile(source, target)
                continue
            with open(source, "rb") as f:
                head = f.read(HEADER_BYTES)
            if len(head) < HEADER_BYTES or not head.startswith(PNG_SIGNATURE) or head[12:16] != b"IHDR":
                print(f"pack_assets: {rel} is not a PNG picture", file=sys.stderr)
                return 1
            headers["/".join(rel.split(os.sep))] = base64.b64encode(head).decode("ascii")
            whole = os.path.join(served, rel)
            os.makedirs(os.path.dirname(whole), exist_ok=True)
            shutil.copyfile(source, whole)
    missing = [name for name in PAGE_FONTS if not os.path.exists(os.path.join(fonts, name))]
    if missing:
        print(f"pack_assets: the page's fonts are missing from {assets}/fonts: {', '.join(missing)}", file=sys.stderr)
        return 1
    with open(os.path.join(packed, PICTURE_INDEX), "w", encoding="ascii") as f:
        json.dump(headers, f, sort_keys=True, separators=(",", ":"))
    print(f"pack_assets: {len(headers)} pictures fetched when first drawn")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
