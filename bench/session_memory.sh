#!/usr/bin/env bash
# A long session's memory, measured on the game itself: the real game binary plays 200 puzzles the
# way a new player does (the privacy notice, PLAY, Animals, level 1, then every puzzle typed in,
# CONTINUE, each category finished and on to the next; the rating prompt answered "Never", every
# interstitial closed), through the real scenes, every picture drawn by the real renderer. The
# scripted player (--script) drives it; the script is written here from the shipped English puzzles.
#
#   bench/session_memory.sh [BUILD_DIR (default build/release)] [MODE...] [--puzzles N]
#
# MODE: offscreen (--offscreen, the software renderer on a surface, as fast as it can go), software
# (a window under Xvfb with SDL's software renderer), gl (a window under Xvfb, the default renderer:
# OpenGL on llvmpipe here). Default: all three. A window plays in real time, about 4 s a puzzle.
# Prints the game process's resident memory (VmRSS) and its anonymous part (RssAnon) after puzzles
# 1, 50, 100, 150 and 200, read from /proc when the next puzzle's board is dealt, and the growth
# from puzzle 1 to the last. The goal: at most +15 MiB.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build/release"
modes=()
puzzles=200
while [ $# -gt 0 ]; do
  case "$1" in
    offscreen|software|gl) modes+=("$1") ;;
    --puzzles) puzzles="$2"; shift ;;
    *) build="$1" ;;
  esac
  shift
done
[ ${#modes[@]} -gt 0 ] || modes=(offscreen software gl)
game="$build/pictavo"
[ -x "$game" ] || { echo "session_memory: no $game (cmake --preset release && cmake --build --preset release --target pictavo)" >&2; exit 2; }
for mode in "${modes[@]}"; do
  if [ "$mode" != offscreen ]; then
    command -v xvfb-run >/dev/null || { echo "session_memory: xvfb-run is missing (apt-get install xvfb xauth)" >&2; exit 2; }
  fi
done

for mode in "${modes[@]}"; do
  wrap=()
  [ "$mode" = offscreen ] || wrap=(xvfb-run -a -s "-screen 0 720x1280x24")
  "${wrap[@]}" /usr/bin/python3 - "$game" "$here/assets" "$mode" "$puzzles" <<'PY'
import json, os, shutil, subprocess, sys, tempfile, time

game, assets, mode, puzzles = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
DEALT = "The tiles are dealt"
MARKS = sorted({1, 50, 100, 150, puzzles} & set(range(1, puzzles + 1)))

def script(puzzles):
    """The player's taps and keys, from the shipped English puzzles in category order."""
    data = json.load(open(os.path.join(assets, "StreamingAssets/english.json"), encoding="utf-8"))
    tasks = sorted(data["tasksData"], key=lambda t: t["orderNumber"])
    lines = ["wait_until active AcceptButton 30", "tap AcceptButton", "wait_until active PlayButton", "tap PlayButton",
             f"wait_until active Card_{tasks[0]['name']}", f"tap Card_{tasks[0]['name']}", "wait_until active Level_1",
             "tap Level_1"]
    played, continues, solved = 0, 0, 0
    rating_due_now, rating_asked = False, False
    for task in tasks:
        levels = task["Levels"]
        for number, level in enumerate(levels, 1):
            if played == puzzles + 1:  # the board after the last one is dealt: its memory is read
                lines += [f"wait_until log \"{DEALT}\" 30", "quit"]
                return "\n".join(lines) + "\n"
            # Letters a puzzle shows already (its open range, counted with the spaces) are not typed.
            first, count = level.get("openRange", [0, 0])
            answer = "".join(c for i, c in enumerate(level["rightAnswer"].upper())
                             if c != " " and not first <= i < first + count)
            lines += [f"# {task['name']} {number}: {answer}", f"wait_until log \"{DEALT}\" 30"]
            if rating_due_now:
                lines += ["wait_until active NeverButton", "tap NeverButton", "wait 0.3"]
            lines += [f"type {answer}", "wait_until active Continue", "wait 0.6", "tap Continue"]
            played += 1
            solved += 1
            if number == len(levels):  # the category's celebration, then on to the next one
                lines += ["wait_until active CategoryCompletePanel", "wait 1", "tap GoOn"]
            continues += 1
            if continues % 3 == 0:  # every third continue: an interstitial over the next screen
                lines += ["wait_until active AdClose", "wait 0.3", "tap AdClose"]
            # The store's prompt: once, at the first solve past nine whose next level is even,
            # shown over the next board.
            rating_due_now = not rating_asked and solved >= 10 and (number + 1) % 2 == 0 and number < len(levels)
            rating_asked = rating_asked or rating_due_now
    raise SystemExit(f"session_memory: only {played} puzzles are shipped")

work = tempfile.mkdtemp(prefix="pictavo-session-memory-")
path = os.path.join(work, "session.pvs")
with open(path, "w", encoding="utf-8") as f:
    f.write(script(puzzles))
env = dict(os.environ)
args = [game, "--script", path, "--data-dir", os.path.join(work, "data")]
if mode == "offscreen":
    args.append("--offscreen")
elif mode == "software":
    env["SDL_RENDER_DRIVER"] = "software"

def status(pid):
    found = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, value = line.partition(":")
            if key in ("VmRSS", "RssAnon"):
                found[key] = int(value.split()[0]) / 1024
    return found

start = time.monotonic()
game_process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, env=env)
dealt, seen, tail = 0, {}, []
for line in game_process.stderr:
    tail = (tail + [line.rstrip()])[-30:]
    if DEALT in line:
        dealt += 1
        if dealt - 1 in MARKS:
            seen[dealt - 1] = status(game_process.pid)
code = game_process.wait()
shutil.rmtree(work, ignore_errors=True)
if len(seen) != len(MARKS):
    sys.exit(f"session_memory ({mode}): the game stopped after {dealt - 1} puzzles (exit {code}):\n" + "\n".join(tail))
first, last = seen[MARKS[0]], seen[MARKS[-1]]
print(f"{mode}: {MARKS[-1]} puzzles in {time.monotonic() - start:.0f} s; MiB after puzzle " +
      ", ".join(f"{n}: {seen[n]['VmRSS']:.1f} (anon {seen[n]['RssAnon']:.1f})" for n in MARKS) +
      f"; growth {last['VmRSS'] - first['VmRSS']:+.1f} MiB (anon {last['RssAnon'] - first['RssAnon']:+.1f}; goal at most +15)")
PY
done
