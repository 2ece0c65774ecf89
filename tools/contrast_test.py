#!/usr/bin/env python3
"""Tests of tools/contrast.py on made-up colours: a text too faint for its background fails, every
colour of a list is judged, translucent colours are judged as they come out, a name the code does
not define is an error rather than a pass, and the colours are read from the code's own forms."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import contrast  # noqa: E402

failures = []


def expect(condition, what):
    if not condition:
        failures.append(what)


colours = {
    "white": (1, 1, 1, 1), "black": (0, 0, 0, 1),
    "colors::Green": contrast.hex_colour("#3DDC84"), "colors::Deep": contrast.hex_colour("#258550"),
    "category": [contrast.hex_colour("#4B55D6"), contrast.hex_colour("#D9820F")],
}

rows = contrast.check([("white on the bright green", "white", "colors::Green")], colours)
expect(len(rows) == 1 and not rows[0][4] and abs(rows[0][3] - 1.78) < 0.01, f"bright green passes: {rows}")
rows = contrast.check([("white on the deep green", "white", "colors::Deep")], colours)
expect(rows[0][4], f"deep green fails: {rows}")
rows = contrast.check([("cards", "white", "category[*]")], colours)
expect([r[4] for r in rows] == [True, False], f"a list is not judged colour by colour: {rows}")
rows = contrast.check([("faint black", "black@0.2", "white")], colours)
expect(not rows[0][4], f"20 % black on white passes: {rows}")
rows = contrast.check([("on a dark veil", "white", "black@0.5 over colors::Green")], colours)
expect(rows[0][2] == "#1E6E42", f"a veil over a colour comes out as {rows[0][2]}")
for bad in ("colors::Missing", "category"):
    try:
        contrast.check([("bad", "white", bad)], colours)
        failures.append(f"{bad} was accepted")
    except contrast.ContrastError:
        pass

# The forms the code writes its colours in.
with tempfile.TemporaryDirectory() as root:
    files = {
        "game/scenes/Palette.h": "inline constexpr Color Gold = Color::FromBytes(0xFF, 0xC8, 0x3D);\n",
        "engine/local/LocalPalette.h": "inline constexpr Color Dim = Color::FromBytes(0x00, 0x00, 0x00, 0xAA);\n",
        "game/gameplay/UIManager.h": "    Color successFill = Color::FromBytes(0x25, 0x85, 0x50);\n",
        "game/scenes/DailyRewardPanel.cpp": "const Color kDay[2] = {\n    Color::FromBytes(0xFF, 0x8A, 0x3D), "
                                            "Color::FromBytes(0xF5, 0xB0, 0x00),\n};\n",
        "game/scenes/GameScene.cpp": "constexpr Color kPillTint{0, 0, 0, 0.28f};\n",
        "assets/config/game.json": '{"colors": ["#C55119"]}',
    }
    for path, text in files.items():
        os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
        with open(os.path.join(root, path), "w", encoding="utf-8") as f:
            f.write(text)
    read = contrast.palette(root)
    expect(contrast.hex_of(read["colors::Gold"]) == "#FFC83D", "a palette colour is not read")
    expect(abs(read["local::Dim"][3] - 0xAA / 255) < 1e-6, "a colour's opacity is not read")
    expect(contrast.hex_of(read["UIManager::successFill"]) == "#258550", "a member colour is not read")
    expect([contrast.hex_of(c) for c in read["daily::kDay"]] == ["#FF8A3D", "#F5B000"], "a list is not read")
    expect(abs(read["board::kPillTint"][3] - 0.28) < 1e-6, "a colour in floats is not read")
    expect(contrast.hex_of(read["category"][0]) == "#C55119", "the category colours are not read")

    # A translucent label colour written in place is judged only through a line of the table.
    os.makedirs(os.path.join(root, "game/scenes"), exist_ok=True)
    with open(os.path.join(root, "game/scenes/Popups.cpp"), "w", encoding="utf-8") as f:
        f.write('Label(body, "Hint", "Tap", 22, colors::TextDark.WithAlpha(0.55f), FontStyle::Regular);\n'
                'Label(bar.root, "Level", "", 22, Color::White().WithAlpha(0.8f), FontStyle::Regular);\n')
    listed = [("level line", "white@0.8 over colors::Violet", "colors::Violet")]
    missing = contrast.unjudged_translucent_labels(root, listed)
    expect(missing == ["game/scenes/Popups.cpp: colors::TextDark@0.55"], f"unjudged labels: {missing}")
    listed.append(("hint", "colors::TextDark@0.55", "white"))
    expect(contrast.unjudged_translucent_labels(root, listed) == [], "a judged translucent label is reported")

for f in failures:
    print(f"contrast_test: {f}", file=sys.stderr)
sys.exit(1 if failures else 0)
