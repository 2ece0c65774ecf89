#!/usr/bin/env python3
"""The game started where ICU's library has none of its functions (a stand-in of that name comes first
on the library path): it must say so once and draw its first frame, German labels included, by
ASCII's rules.  run.py GAME STAND_IN_DIR"""
import json, os, subprocess, sys, tempfile

game, stand_in = sys.argv[1], sys.argv[2]
with tempfile.TemporaryDirectory(prefix="pictavo-no-icu-") as data:
    with open(os.path.join(data, "prefs.json"), "w") as prefs:
        json.dump({"language": "german"}, prefs)
    env = dict(os.environ, LD_LIBRARY_PATH=stand_in)
    done = subprocess.run([game, "--exit-after-first-frame", "--offscreen", "--data-dir", data],
                          env=env, capture_output=True, text=True, timeout=60)
log = done.stderr
problems = []
if done.returncode != 0:
    problems.append(f"exit status {done.returncode}")
told = [line for line in log.splitlines() if "text follows ASCII's rules only" in line]
if len(told) != 1 or " has no u_strFromUTF8WithSub_" not in told[0]:
    problems.append(f"{len(told)} lines telling that ICU is missing, not one")
if "first frame with text presented at " not in log:
    problems.append("no first frame with text")
if problems:
    sys.exit("without ICU: " + "; ".join(problems) + "\n" + log[-3000:])
print("started without ICU, first frame drawn")
