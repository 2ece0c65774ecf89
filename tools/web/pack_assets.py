#!/usr/bin/env python3
"""Lays out the game's assets for the browser build.

  pack_assets.py ASSETS PACKED SITE

PACKED becomes the folder packed into pictavo.data, which the page loads before the game starts:
every asset but the notes (*.md), with one change. The pictures in the folders of assets/Resources
(the puzzle pictures and their grid copies, one folder per category, the hint and category
pictures) are most of the content, and a player sees a few of them at a time: in PACKED each is
cut to its first 33 bytes (the PNG signature and header, which give its size at once), and the
whole file goes to SITE/assets/, where the browser fetches it when the game first draws it. The
service worker keeps every file of the site, so the game still plays offline. The game's own
pages (*.html, the privacy policy) go to SITE/assets/ only: the browser opens them from the site.
The fonts go to SITE/fonts/ only: the page fetches them as it opens, while the game's code and this
package download, and the browser draws the text (the desktop's colour emoji font is not among
them: the page draws emoji from the emoji pictures)."""
import os
import shutil
import sys

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
PAGE_FONTS = ("NotoSans-Regular.ttf", "NotoSans-Bold.ttf", "PictavoEmojiMetrics.ttf")
HEADER_BYTES = 33  # signature (8) + IHDR length, type, 13 bytes of data, CRC (25)


def fetched_later(rel):
    parts = rel.split(os.sep)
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
    count = 0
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
            target = os.path.join(packed, rel)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            if not fetched_later(rel):
                shutil.copyfile(source, target)
                continue
            with open(source, "rb") as f:
                head = f.read(HEADER_BYTES)
            if not head.startswith(PNG_SIGNATURE) or head[12:16] != b"IHDR":
                print(f"pack_assets: {rel} is not a PNG picture", file=sys.stderr)
                return 1
            with open(target, "wb") as f:
                f.write(head)
            whole = os.path.join(served, rel)
            os.makedirs(os.path.dirname(whole), exist_ok=True)
            shutil.copyfile(source, whole)
            count += 1
    missing = [name for name in PAGE_FONTS if not os.path.exists(os.path.join(fonts, name))]
    if missing:
        print(f"pack_assets: the page's fonts are missing from {assets}/fonts: {', '.join(missing)}", file=sys.stderr)
        return 1
    print(f"pack_assets: {count} pictures fetched when first drawn")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
