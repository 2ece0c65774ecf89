#!/usr/bin/env bash
# Start-up of the game in a real window under Xvfb (the default renderer: OpenGL on llvmpipe here)
# against the floor (bench/floor: an SDL2 program that opens a window, draws one frame, reads it back
# and quits), run N times each, interleaved. The goal: the game's first frame in at most 1.3 times the
# floor's (the median ratio).
#
#   bench/startup.sh [BUILD_DIR (default build/release)] [N (default 15)]
#
# The time measured is from just before the process is started (CLOCK_MONOTONIC, read by the driver
# below) to the moment the program reports on stderr that its first frame was presented: for the floor
# its one frame; for the game the first frame presented with text on it, the privacy gate a new player
# sees (each game run gets a fresh data folder, so the gate is always shown), reported because of
# --exit-after-first-frame. Prints ours / floor / ratio as min / median / max in milliseconds; the
# ratio is of the two runs made side by side, so a noisy machine slows both. A third program, the
# floor built to load every shared library the game links (pictavo_floor_libraries), shows how much
# of the ratio is the libraries alone ("libs" and its ratio to the floor).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build/release}"
runs="${2:-15}"
game="$build/pictavo"
floor="$build/pictavo_floor"
libs="$build/pictavo_floor_libraries"
for binary in "$game" "$floor" "$libs"; do
  [ -x "$binary" ] || { echo "startup: no $binary (cmake --preset release && cmake --build --preset release --target pictavo pictavo_floor pictavo_floor_libraries)" >&2; exit 2; }
done
command -v xvfb-run >/dev/null || { echo "startup: xvfb-run is missing (apt-get install xvfb xauth)" >&2; exit 2; }

exec xvfb-run -a -s "-screen 0 720x1280x24" /usr/bin/python3 - "$game" "$floor" "$libs" "$runs" <<'PY'
import os, shutil, statistics, subprocess, sys, tempfile, time

game, floor, libs, runs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
MARK = {"floor": "first frame presented at ", "libs": "first frame presented at ",
        "game": "first frame with text presented at "}

def once(kind):
    args = {"floor": [floor], "libs": [libs], "game": [game, "--exit-after-first-frame"]}[kind]
    data = tempfile.mkdtemp(prefix="pictavo-startup-")
    if kind == "game":
        args += ["--data-dir", data]
    try:
        start = time.monotonic_ns()
        done = subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, timeout=60)
    finally:
        shutil.rmtree(data, ignore_errors=True)
    for line in done.stderr.splitlines():
        if MARK[kind] in line:
            return (int(line.split(MARK[kind])[1].split()[0]) - start) / 1e6
    sys.exit(f"startup: {kind} reported no first frame (exit {done.returncode}):\n{done.stderr[-2000:]}")

def row(name, values):
    return f"  {name:<6} {min(values):8.1f} {statistics.median(values):8.1f} {max(values):8.1f}"

print(f"start-up to the first frame in a window, {runs} runs each, interleaved (ms; ratio = ours / floor of the same round)")
ours, base, lib, ratio, lib_ratio = [], [], [], [], []
once("floor"), once("libs"), once("game")  # warm the file cache
for _ in range(runs):
    f = once("floor")
    l = once("libs")
    g = once("game")
    base.append(f); lib.append(l); ours.append(g); ratio.append(g / f); lib_ratio.append(l / f)
print(f"{'':<8} {'min':>8} {'median':>8} {'max':>8}")
print(row("ours", ours)); print(row("floor", base)); print(row("libs", lib))
print(f"  {'ratio':<6} {min(ratio):8.2f} {statistics.median(ratio):8.2f} {max(ratio):8.2f}   (goal: median at most 1.3)")
print(f"  {'libs/floor':<6} {min(lib_ratio):4.2f} {statistics.median(lib_ratio):8.2f} {max(lib_ratio):8.2f}")
PY
