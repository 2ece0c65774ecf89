#!/usr/bin/env bash
# Tap to present in a real window under Xvfb (the default renderer): taps sent through XTest
# (bench/floor/tap_injector.cpp, input as from a real mouse) to the game on its privacy gate (a press
# on the accept button, which shows its pressed look) and to the floor (bench/floor with
# --redraw-on-input: it redraws when the button goes down). The time is from the moment the press is
# sent (CLOCK_MONOTONIC) to the moment the program reports that the frame drawn after handling it
# was presented. Runs TAPS taps on each program, ROUNDS times interleaved; prints min / median / max
# in milliseconds of ours, the floor's and of ours minus the floor's per round (medians).
#
#   bench/latency.sh [BUILD_DIR (default build/release)] [TAPS (default 10)] [ROUNDS (default 3)]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build/release}"
taps="${2:-10}"
rounds="${3:-3}"
for binary in pictavo pictavo_floor pictavo_tap_injector; do
  [ -x "$build/$binary" ] || { echo "latency: no $build/$binary (cmake --build --preset release --target $binary)" >&2; exit 2; }
done
command -v xvfb-run >/dev/null || { echo "latency: xvfb-run is missing" >&2; exit 2; }

exec xvfb-run -a -s "-screen 0 720x1280x24" /usr/bin/python3 - "$build" "$taps" "$rounds" <<'PY'
import os, shutil, statistics, subprocess, sys, tempfile

build, taps, rounds = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
# The game's window is 450 x 800 points: its accept button's centre; the floor's square covers it.
X, Y = 225, 587

def run(kind):
    data = tempfile.mkdtemp(prefix="pictavo-latency-")
    env = dict(os.environ, PICTAVO_REPORT_TAPS="1")
    if kind == "game":
        args, name = [f"{build}/pictavo", "--data-dir", data], "Pictavo"
    else:
        args, name = [f"{build}/pictavo_floor", "--redraw-on-input"], "floor"
    program = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        sent = subprocess.run([f"{build}/pictavo_tap_injector", name, str(X), str(Y), str(taps)],
                              capture_output=True, text=True, timeout=120)
    finally:
        program.terminate()
        _, err = program.communicate(timeout=30)
        shutil.rmtree(data, ignore_errors=True)
    if sent.returncode != 0:
        sys.exit(f"latency: the injector failed: {sent.stderr}")
    sends = [int(l.split()[-1]) for l in sent.stdout.splitlines() if l.startswith("tap sent at")]
    shows = sorted(int(l.split()[-1]) for l in err.splitlines() if l.startswith("tap presented at"))
    out = []
    for s in sends:
        later = [p for p in shows if p >= s]
        if not later:
            missed[kind] += 1  # the press never reached the window (it was not up yet, say)
            continue
        out.append((later[0] - s) / 1e6)
    if not out:
        sys.exit(f"latency: {kind} reported no frame after any tap:\n{err[-2000:]}")
    return out

ours, base, diff = [], [], []
missed = {"game": 0, "floor": 0}
for _ in range(rounds):
    f = run("floor"); g = run("game")
    base += f; ours += g; diff.append(statistics.median(g) - statistics.median(f))
def row(name, v):
    print(f"  {name:<14} {min(v):8.2f} {statistics.median(v):8.2f} {max(v):8.2f}")
print(f"tap to present in a window, {taps} taps x {rounds} rounds (ms)")
print(f"  {'':<14} {'min':>8} {'median':>8} {'max':>8}")
row("ours", ours); row("floor", base); row("ours - floor", diff)
if any(missed.values()):
    print(f"  taps that showed no frame (not counted): ours {missed['game']}, floor {missed['floor']}")
PY
