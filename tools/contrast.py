#!/usr/bin/env python3
"""Prints the contrast ratio of every text colour against what that text sits on, and fails (exit 1)
when one is under 4.5:1.

The colours are read from the code that draws them, never copied here:
  game/scenes/Palette.h           colors::*   the game's palette
  engine/local/LocalPalette.h     local::*    the stand-in phone dialogs, ads and toasts
  game/gameplay/UIManager.h       UIManager::* the board's price and completion colours
  game/scenes/DailyRewardPanel.cpp daily::*   the streak's day colours (kDayColors, kDayTextColors ...)
  game/scenes/GameScene.cpp       board::*    the board's own constants (kPillTint ...)
  assets/config/game.json         category[i] the category card colours
What sits where is the table PAIRS below: one line per kind of text, its colour and its background.
A label of the screens (game/scenes/*.cpp) drawn in a translucent colour written in place
("colors::TextDark.WithAlpha(0.55f)") is judged only through a line of PAIRS with that colour
("colors::TextDark@0.55"): one the table lacks is an error, never a pass.
A colour is a name above, "white" or "black"; "A@0.8" is A at 80 % opacity, and "A over B" is A
drawn on B (a translucent text or card is judged by the colour it comes out as). A name ending in
"[*]" stands for every colour of that list.

  tools/contrast.py [ROOT]
"""
import json
import os
import re
import sys

MINIMUM = 4.5

BYTES = re.compile(
    r"(\w+)(?:\s*\[[^\]]*\])?\s*=\s*\{?\s*Color::FromBytes\(\s*0x([0-9A-Fa-f]{2}),\s*0x([0-9A-Fa-f]{2}),"
    r"\s*0x([0-9A-Fa-f]{2})(?:,\s*0x([0-9A-Fa-f]{2}))?\s*\)")
FLOATS = re.compile(r"(\w+)\s*\{\s*([0-9.]+)f?,\s*([0-9.]+)f?,\s*([0-9.]+)f?,\s*([0-9.]+)f?\s*\}")
LIST = re.compile(r"(\w+)\s*\[[^\]]*\]\s*=\s*\{(.*?)\};", re.S)
# A label built with a translucent colour written in place: Label(..., colors::X.WithAlpha(0.5f), ...).
TRANSLUCENT_LABEL = re.compile(
    r"Label\([^;]*?,\s*(colors::\w+|Color::White\(\)|Color::Black\(\))\.WithAlpha\(\s*([0-9.]+)f?\s*\)")
SCENES = "game/scenes"
ONE = re.compile(r"Color::FromBytes\(\s*0x([0-9A-Fa-f]{2}),\s*0x([0-9A-Fa-f]{2}),\s*0x([0-9A-Fa-f]{2})\s*\)")

SOURCES = [
    ("colors", "game/scenes/Palette.h"),
    ("local", "engine/local/LocalPalette.h"),
    ("UIManager", "game/gameplay/UIManager.h"),
    ("daily", "game/scenes/DailyRewardPanel.cpp"),
    ("board", "game/scenes/GameScene.cpp"),
]

# (what, text colour, background)
PAIRS = [
    # cards, popups and rows
    ("titles and body text on a card", "colors::TextDark", "white"),
    ("settings and language rows", "colors::TextDark", "colors::Soft"),
    ("credits, share message, the celebration's \"Tap to continue\"", "colors::TextMuted", "white"),
    ("the View link, the continue card's level", "colors::Violet", "white"),
    ("gold buttons, tiles", "colors::TextDark", "colors::Gold"),
    ("violet buttons (watch video, share)", "white", "colors::Violet"),
    ("soft buttons (close, back)", "colors::TextDark", "colors::Soft"),
    ("not enough coins", "colors::Error", "white"),
    # on the background gradient (its lighter end is the worse)
    ("titles on the background", "white", "colors::Violet"),
    ("the board's level line", "white@0.8 over colors::Violet", "colors::Violet"),
    ("hint captions on their button", "white", "white@0.16 over colors::Violet"),
    ("coin pill (menus)", "white", "black@0.28 over colors::Violet"),
    ("coin pill (board)", "white", "board::kPillTint over colors::Violet"),
    # the board
    ("slot letters", "black", "white"),
    ("slot letters during the completion", "white", "UIManager::successFill"),
    ("hint price", "UIManager::priceText", "white"),
    ("hint price when the coins fall short", "UIManager::shortPriceText", "UIManager::shortPriceTint"),
    ("free coins badge", "UIManager::priceText", "colors::Success"),
    # category cards: name, progress and lock text in white on the card colour
    ("category card", "white", "category[*]"),
    # the daily bonus: each day's amount under its disk, on the white card
    ("daily amount, days reached", "daily::kDayTextColors[*]", "white"),
    ("daily amount, days ahead", "daily::kOffDayTextColor", "white"),
    # the stand-in dialogs, ads and toasts
    ("dialog text", "local::Ink", "local::Paper"),
    ("dialog small print", "local::Muted", "local::Paper"),
    ("dialog buttons", "local::Action", "local::Paper"),
    ("dialog primary button", "white", "local::Action"),
    ("ad badge", "local::Ink", "local::Gold"),
    ("stand-in video title", "white", "local::ClipCard"),
    ("stand-in video countdown", "white", "local::ClipBackdrop"),
    ("toast", "white", "local::Ink@0.92 over colors::Violet"),
    ("toast over a white card", "white", "local::Ink@0.92 over white"),
]

# Texts whose colour the game's rules fix: shown, not failed.
FIXED_BY_RULES = [
    ("wrong answer letters (pure red, as the rules say)", "red", "white"),
]


class ContrastError(Exception):
    pass


def read(root, path):
    with open(os.path.join(root, path), encoding="utf-8") as f:
        return f.read()


def palette(root):
    """Every named colour of the sources, as (r, g, b, a) in 0..1."""
    colours = {"white": (1, 1, 1, 1), "black": (0, 0, 0, 1), "red": (1, 0, 0, 1)}
    for space, path in SOURCES:
        text = read(root, path)
        for name, body in LIST.findall(text):
            items = [tuple(int(h, 16) / 255 for h in m) + (1,) for m in ONE.findall(body)]
            if items:
                colours[f"{space}::{name}"] = items
        for m in BYTES.finditer(text):
            name, r, g, b, a = m.groups()
            key = f"{space}::{name}"
            if key not in colours:
                colours[key] = (int(r, 16) / 255, int(g, 16) / 255, int(b, 16) / 255, int(a or "FF", 16) / 255)
        for name, r, g, b, a in FLOATS.findall(text):
            colours.setdefault(f"{space}::{name}", (float(r), float(g), float(b), float(a)))
    config = json.loads(read(root, "assets/config/game.json"))
    colours["category"] = [hex_colour(h) for h in config["colors"]]
    return colours


def hex_colour(h):
    h = h.lstrip("#")
    return (int(h[0:2], 16) / 255, int(h[2:4], 16) / 255, int(h[4:6], 16) / 255, 1)


def over(top, bottom):
    a = top[3]
    return tuple(top[i] * a + bottom[i] * (1 - a) for i in range(3)) + (1,)


def resolve(expr, colours):
    """The colours an expression stands for (several for a "[*]" list)."""
    if " over " in expr:
        top, bottom = expr.split(" over ", 1)
        return [over(t, b) for t in resolve(top, colours) for b in resolve(bottom, colours)]
    alpha = None
    if "@" in expr:
        expr, alpha = expr.split("@")
        alpha = float(alpha)
    many = expr.endswith("[*]")
    name = expr[:-3] if many else expr
    if name not in colours:
        raise ContrastError(f"no colour named {name} in the code")
    value = colours[name]
    values = value if isinstance(value, list) else [value]
    if isinstance(value, list) != many:
        raise ContrastError(f"{expr}: {'a list' if isinstance(value, list) else 'one colour'}")
    return [v[:3] + ((alpha if alpha is not None else v[3]),) for v in values]


def luminance(c):
    def channel(v):
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    return 0.2126 * channel(c[0]) + 0.7152 * channel(c[1]) + 0.0722 * channel(c[2])


def ratio(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def hex_of(c):
    return "#%02X%02X%02X" % tuple(round(v * 255) for v in c[:3])


def check(pairs, colours, minimum=MINIMUM):
    """Rows (what, text hex, background hex, ratio, passed) for every pair and list entry."""
    rows = []
    for what, text, background in pairs:
        backgrounds = resolve(background, colours)
        texts = resolve(text, colours)
        if len(texts) > 1 and len(backgrounds) > 1:
            raise ContrastError(f"{what}: only one side may be a list")
        for t in texts:
            for b in backgrounds:
                b = over(b, (1, 1, 1, 1)) if b[3] < 1 else b  # a translucent card on its own: on white
                shown = over(t, b) if t[3] < 1 else t
                r = ratio(shown, b)
                rows.append((what, hex_of(shown), hex_of(b), r, r >= minimum))
    return rows


def unjudged_translucent_labels(root, pairs):
    """The translucent label colours of the screens that no line of `pairs` judges, as "file: colour"."""
    judged = set()
    for _, text, _ in pairs:
        colour = text.split(" over ")[0]
        if "@" in colour:
            name, alpha = colour.split("@")
            judged.add((name, float(alpha)))
    names = {"Color::White()": "white", "Color::Black()": "black"}
    missing = []
    folder = os.path.join(root, SCENES)
    for file in sorted(os.listdir(folder)):
        if not file.endswith(".cpp"):
            continue
        for name, alpha in TRANSLUCENT_LABEL.findall(read(root, f"{SCENES}/{file}")):
            name = names.get(name, name)
            if (name, float(alpha)) not in judged:
                missing.append(f"{SCENES}/{file}: {name}@{float(alpha):g}")
    return missing


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    try:
        colours = palette(root)
        rows = check(PAIRS, colours)
        fixed = check(FIXED_BY_RULES, colours)
        unjudged = unjudged_translucent_labels(root, PAIRS)
    except (ContrastError, OSError, KeyError, ValueError) as e:
        print(f"contrast: {e}", file=sys.stderr)
        return 1
    width = max(len(r[0]) for r in rows + fixed)
    print(f"{'text':<{width}}  colour   on       ratio")
    for what, t, b, r, ok in rows:
        print(f"{what:<{width}}  {t}  {b}  {r:5.2f}  {'ok' if ok else 'UNDER 4.5'}")
    for what, t, b, r, _ in fixed:
        print(f"{what:<{width}}  {t}  {b}  {r:5.2f}  fixed by the rules")
    for where in unjudged:
        print(f"contrast: a label drawn in {where} is not in the table, so not judged", file=sys.stderr)
    failed = [r for r in rows if not r[4]]
    if unjudged:
        return 1
    if failed:
        print(f"contrast: {len(failed)} text colour(s) under {MINIMUM}:1", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
