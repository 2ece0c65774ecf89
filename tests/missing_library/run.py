#!/usr/bin/env python3
"""The game started where a library it opens itself has none of its functions (a stand-in of that name
comes first on the library path): it must say so in one line and go on.
  run.py GAME STAND_IN_DIR icu|ttf|png"""
import json, os, subprocess, sys, tempfile

game, stand_in, which = sys.argv[1], sys.argv[2], sys.argv[3]
with tempfile.TemporaryDirectory(prefix="pictavo-missing-library-") as data:
    with open(os.path.join(data, "prefs.json"), "w") as prefs:
        json.dump({"language": "german"}, prefs) # labels beyond ASCII
    env = dict(os.environ, LD_LIBRARY_PATH=stand_in)
    done = subprocess.run([game, "--exit-after-first-frame", "--offscreen", "--data-dir", data],
                          env=env, capture_output=True, text=True, timeout=60)
log = done.stderr
problems = []
if done.returncode != 0:
    problems.append(f"exit status {done.returncode}")
# What each missing library must say, in one line, and what must still happen.
TOLD = {
    "icu": ("text follows ASCII's rules only", " has no u_strFromUTF8WithSub_", "first frame with text presented at "),
    "png": ("No pictures: the picture library ", " has no png_create_info_struct", "Scene loaded: PrivacyPolicy"),
    "ttf": ("No text: the text library ", " has no TTF_Init", "Scene loaded: PrivacyPolicy"),
}
line_says, names, still = TOLD[which]
told = [line for line in log.splitlines() if line_says in line]
if len(told) != 1 or names not in told[0]:
    problems.append(f"{len(told)} lines telling that {which} is missing, not one")
if still not in log:
    problems.append(f"no '{still}'")
if problems:
    sys.exit(f"without {which}: " + "; ".join(problems) + "\n" + log[-3000:])
print(f"started without {which}")
