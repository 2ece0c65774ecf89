#!/usr/bin/env python3
"""An off-screen run without a script: the picture it leaves is the settled first screen (a new
player's privacy gate: the white card, the gold button on the background), and the game closed
after it was taken (the cached language file is written).  run.py GAME"""
import os, subprocess, sys, tempfile

game = sys.argv[1]

def pixel(png, x, y):
    out = subprocess.run(["convert", png, "-crop", f"1x1+{x}+{y}", "-depth", "8", "txt:-"],
                         capture_output=True, text=True, check=True).stdout
    return tuple(int(v) for v in out.splitlines()[-1].split("(")[1].split(")")[0].split(",")[:3])

with tempfile.TemporaryDirectory(prefix="pictavo-offscreen-") as work:
    data, shots = os.path.join(work, "data"), os.path.join(work, "shots")
    done = subprocess.run([game, "--offscreen", "--size", "450x800", "--data-dir", data, "--screenshot-dir", shots],
                          capture_output=True, text=True, timeout=60)
    problems = []
    if done.returncode != 0:
        problems.append(f"exit status {done.returncode}")
    shot = os.path.join(shots, "offscreen.png")
    if not os.path.exists(shot):
        problems.append("no offscreen.png")
    else:
        card, button, background = pixel(shot, 45, 300), pixel(shot, 90, 600), pixel(shot, 10, 10)
        if min(card) < 240:
            problems.append(f"no white card at (45, 300): {card}")
        if not (button[0] > 200 and button[1] > 150 and button[2] < 120):
            problems.append(f"no gold button at (90, 600): {button}")
        if not (background[2] > background[0] and background[2] > background[1]):
            problems.append(f"no violet background at (10, 10): {background}")
    if not os.path.exists(os.path.join(data, "english.json")):
        problems.append("the game did not close after the picture (no cached language file)")
if problems:
    sys.exit("off-screen run: " + "; ".join(problems) + "\n" + done.stderr[-2000:])
print("the settled first screen was left, and the game closed")
