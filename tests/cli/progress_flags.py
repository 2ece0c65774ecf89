#!/usr/bin/env python3
"""The command line's --export-progress and --import-progress on the real executable: a data folder's
progress written as a progress file and put in place in another folder (the old one kept aside); a
file cut short, a 10 MB file and a picture each exit 1 with the reason and change nothing.
progress_flags.py GAME"""
import json, os, subprocess, sys, tempfile

game = sys.argv[1]
problems = []

def run(data, *flags):
    return subprocess.run([game, "--data-dir", data, *flags], capture_output=True, text=True, timeout=60)

with tempfile.TemporaryDirectory(prefix="pictavo-progress-flags-") as work:
    first, second = os.path.join(work, "first"), os.path.join(work, "second")
    os.makedirs(first)
    with open(os.path.join(first, "saves.json"), "w") as f:
        json.dump({"coinsCount": 312, "levelsInfo": [{"directoryName": "animals", "currentLevel": 14}]}, f)
    code_file = os.path.join(work, "progress.txt")
    done = run(first, "--export-progress", code_file)
    if done.returncode != 0:
        problems.append(f"export: exit {done.returncode}: {done.stderr}")
    text = open(code_file).read() if os.path.exists(code_file) else ""
    if not text.startswith("Pictavo progress code\nPV"):
        problems.append(f"export: the file holds {text!r}")

    bad = {
        "cut short": text[:-6],
        "far too long": "PV" + "A" * (10 * 1024 * 1024),
        "not a Pictavo progress code": "\x89PNG\r\n\x1a\n" + "\0" * 64,
    }
    for reason, content in bad.items():
        path = os.path.join(work, "bad.txt")
        with open(path, "w", encoding="latin-1") as f:
            f.write(content)
        done = run(second, "--import-progress", path)
        if done.returncode != 1 or reason not in done.stderr:
            problems.append(f"import of a file {reason}: exit {done.returncode}, {done.stderr.strip()!r}")
        if os.path.exists(os.path.join(second, "saves.json")):
            problems.append(f"import of a file {reason} wrote a save")

    done = run(second, "--import-progress", code_file)
    if done.returncode != 0:
        problems.append(f"import: exit {done.returncode}: {done.stderr}")
    saves = os.path.join(second, "saves.json")
    coins = json.load(open(saves)).get("coinsCount") if os.path.exists(saves) else None
    if coins != 312:
        problems.append(f"import: the save holds {coins} coins, not 312")
    if not os.path.exists(os.path.join(second, "progress-kept-1.txt")):
        problems.append("import: the previous progress was not kept aside")

for p in problems:
    print("progress flags:", p)
print("progress flags:", "ok" if not problems else f"{len(problems)} problems")
sys.exit(1 if problems else 0)
