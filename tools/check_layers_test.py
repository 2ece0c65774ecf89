#!/usr/bin/env python3
"""Plants each kind of back edge in a scratch tree and checks that check_layers names it."""
import pathlib
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import check_layers  # noqa: E402

CASES = [
    # (file, include, the words the failure must carry; None: allowed)
    ("game/data/DataManager.cpp", "game/gameplay/LevelManager.h", "game/data/ includes game/gameplay/"),
    ("game/common/StaticBehaviors.cpp", "game/services/AdsManager.h", "game/common/ includes game/services/"),
    ("game/menus/GridLevelPopup.cpp", "game/services/SharePanel.h", "game/menus/ includes game/services/"),
    ("game/services/AdsManager.cpp", "game/gameplay/UIManager.h", "game/services/ includes game/gameplay/"),
    ("game/gameplay/UIManager.cpp", "game/scenes/Palette.h", "game/gameplay/ includes game/scenes/"),
    ("game/extra/Thing.cpp", "game/data/Records.h", "game/extra/ is not in the folder order"),
    ("engine/Engine.cpp", "game/data/Records.h", "engine/ includes game/"),
    ("engine/Engine.cpp", "platform/sdl/SdlRenderer.h", "engine/ includes platform/"),
    ("game/scenes/GameScene.cpp", "platform/headless/HeadlessBackend.h", "game/ includes platform/"),
    ("app/main.cpp", "SDL.h", "SDL is included outside platform/sdl"),
    ("platform/headless/Backend.cpp", "SDL2/SDL.h", "SDL is included outside platform/sdl"),
    ("platform/sdl/SdlRenderer.cpp", "SDL.h", None),
    ("game/scenes/GameScene.cpp", "game/gameplay/UIManager.h", None),
    ("game/gameplay/UIManager.cpp", "game/services/AdsManager.h", None),
    ("game/common/StaticBehaviors.cpp", "game/data/DataManager.h", None),
    ("engine/Engine.cpp", "engine/Log.h", None),
]


def main():
    failures = 0
    for source, target, expected in CASES:
        with tempfile.TemporaryDirectory() as scratch:
            root = pathlib.Path(scratch)
            path = root / source
            path.parent.mkdir(parents=True)
            path.write_text(f'#include "engine/Log.h"\n#include "{target}"\n', encoding="utf-8")
            found = check_layers.check(root)
            if expected is None:
                ok = not found
            else:
                ok = len(found) == 1 and found[0].startswith(f"{source}:2: ") and expected in found[0]
            if not ok:
                failures += 1
                print(f"FAIL {source} -> {target}: expected {expected!r}, got {found}")
    print(f"{len(CASES) - failures} of {len(CASES)} planted includes judged right")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
