#!/usr/bin/env python3
"""Checks that includes follow the layers, like a style check: every back edge is named.

    engine/    never includes game/, platform/ or SDL
    game/      never includes platform/ or SDL; inside game/ a folder includes only itself and the
               folders before it in GAME_ORDER
    app/, platform/headless, platform/web: no SDL (only platform/sdl talks to SDL)

Usage: check_layers.py ROOT   (exit 0 when clean, 1 with one line per offending include)
"""
import pathlib
import re
import sys

# Lowest first: a folder may include the folders before it, never the ones after it.
GAME_ORDER = ["data", "common", "menus", "services", "gameplay", "scenes"]

SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def is_sdl(target):
    return target.startswith("SDL") or target.startswith("SDL2/")


def includes(path):
    for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
        match = INCLUDE.match(line)
        if match:
            opening = match.group(1)
            yield number, match.group(2), opening + match.group(2) + (">" if opening == "<" else '"')


def game_folder(parts):
    """The folder of game/ that a path (as parts) names, or None."""
    if len(parts) >= 3 and parts[0] == "game":
        return parts[1]
    return None


def problem(source_parts, target):
    """Why this include breaks a layer rule, or None."""
    top = source_parts[0]
    target_parts = target.split("/")
    if is_sdl(target) and source_parts[:2] != ["platform", "sdl"]:
        return "SDL is included outside platform/sdl"
    if top == "engine" and target_parts[0] in ("game", "platform"):
        return f"engine/ includes {target_parts[0]}/"
    if top == "game" and target_parts[0] == "platform":
        return "game/ includes platform/"
    source_folder, target_folder = game_folder(source_parts), game_folder(target_parts)
    if source_folder and target_folder and source_folder != target_folder:
        if source_folder not in GAME_ORDER:
            return f"game/{source_folder}/ is not in the folder order"
        if target_folder not in GAME_ORDER:
            return f"game/{target_folder}/ is not in the folder order"
        if GAME_ORDER.index(target_folder) > GAME_ORDER.index(source_folder):
            return f"game/{source_folder}/ includes game/{target_folder}/, which comes after it in the folder order"
    return None


def check(root):
    checked = [root / "engine", root / "game", root / "app", root / "platform"]
    failures = []
    for folder in checked:
        for path in sorted(folder.rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
                continue
            parts = list(path.relative_to(root).parts)
            for number, target, written in includes(path):
                why = problem(parts, target)
                if why:
                    failures.append(f"{'/'.join(parts)}:{number}: #include {written}: {why}")
    return failures


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    failures = check(root)
    for line in failures:
        print(line)
    if failures:
        print(f"{len(failures)} include(s) break the layer order "
              f"(engine <- game; inside game/: {' <- '.join(GAME_ORDER)})")
        return 1
    print("layer order kept: engine <- game; inside game/: " + " <- ".join(GAME_ORDER))
    return 0


if __name__ == "__main__":
    sys.exit(main())
