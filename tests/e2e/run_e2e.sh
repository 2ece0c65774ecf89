#!/usr/bin/env bash
# Runs one real-window script: the game binary in a real window under Xvfb, played by the scripted
# player, then checks the screenshots it wrote.
#
#   run_e2e.sh PICTAVO_BINARY SCRIPT.pvs
#
# Next to SCRIPT.pvs, optional files:
#   SCRIPT.args    extra command-line arguments for the game (one line, e.g. "--size 450x800")
#   SCRIPT.restart a second script: once the first run has ended, the game is started again with the
#                  same data folder and arguments and plays it (progress kept across a restart)
#   SCRIPT.restart.args  arguments added for the second run only (e.g. "--clock-offset 1d")
#   SCRIPT.data/   a data folder to start from (saves, preferences, cached language files, exactly as
#                  a player's folder may be found): copied into the run's data folder first
#   SCRIPT.fsize   a file-size limit for the game, in 512-byte blocks (ulimit -f), e.g. a disk that
#                  refuses every write beyond the first bytes
#   SCRIPT.expect  checks of the screenshots, one per line (the format is in check_shots.sh)
# The pictures the game shared (the data folder's "shares") are copied to shares/ beside the
# screenshots. Every screenshot and shared picture must be a readable PNG that is not one flat
# colour. Screenshots go to $PICTAVO_SCREENSHOT_DIR/SCRIPT (kept), or to a temporary folder that is
# kept only on failure.
set -uo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 PICTAVO_BINARY SCRIPT.pvs" >&2
  exit 2
fi
binary="$1"
script="$2"
name="$(basename "$script" .pvs)"
here="$(cd "$(dirname "$0")" && pwd)"
base="${script%.pvs}"
[ -x "$binary" ] || { echo "e2e: no game binary at $binary" >&2; exit 2; }
[ -r "$script" ] || { echo "e2e: cannot read the script $script" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "e2e: xvfb-run is missing (apt-get install xvfb xauth)" >&2; exit 2; }
[ -x /usr/bin/identify ] && [ -x /usr/bin/convert ] || { echo "e2e: ImageMagick is missing (apt-get install imagemagick)" >&2; exit 2; }

work="$(mktemp -d "${TMPDIR:-/tmp}/pictavo-e2e-$name.XXXXXX")"
if [ -n "${PICTAVO_SCREENSHOT_DIR:-}" ]; then
  shots="$PICTAVO_SCREENSHOT_DIR/$name"
  keep_shots=1
else
  shots="$work/screenshots"
  keep_shots=0
fi
rm -rf "$shots"
mkdir -p "$shots" "$work/data"
if [ -d "$base.data" ]; then
  cp -R "$base.data/." "$work/data/"
fi
fsize=unlimited
if [ -r "$base.fsize" ]; then
  read -r fsize < "$base.fsize"
fi

extra=()
if [ -r "$base.args" ]; then
  read -r -a extra < "$base.args"
fi
restart_extra=()
if [ -r "$base.restart.args" ]; then
  read -r -a restart_extra < "$base.restart.args"
fi

# A build with AddressSanitizer still catches memory errors here, but leak checks are off: on the X11
# path libdbus, Xlib and Mesa keep buffers until exit, and SDL unloads some of those libraries before
# the report, so their leaks show up now and then as "<unknown module>" that no suppression can match.
# Leaks of the game's own code are caught by the headless tests, which run with leak checks and no
# suppressions.
sanitizer_env=()
# (ldd's output is read whole first: with pipefail, "grep -q" closing the pipe early would make ldd
# fail now and then, and the check with it.)
linked="$(ldd "$binary" 2>/dev/null || true)"
if [[ "$linked" == *libasan* ]]; then
  sanitizer_env=(ASAN_OPTIONS="detect_leaks=0")
fi

log="$work/game.log"
run_game() { # SCRIPT [EXTRA ARGUMENTS...]
  local run_script="$1"
  shift
  echo "e2e: $name: $binary --script $run_script --screenshot-dir $shots ${extra[*]:-} $*"
  xvfb-run -a -s "-screen 0 720x1280x24" \
    bash -c 'ulimit -f "$0" && exec "$@"' "$fsize" \
    env "${sanitizer_env[@]}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" \
    timeout 240 "$binary" --script "$run_script" --screenshot-dir "$shots" --data-dir "$work/data" "${extra[@]}" "$@" \
    2>&1 | cat >>"$log" # through a pipe: a file-size limit must not stop the game's own output
}
run_game "$script"
status=$?
if [ $status -eq 0 ] && [ -r "$base.restart" ]; then
  run_game "$base.restart" "${restart_extra[@]}"
  status=$?
fi

# The shared pictures, kept with the screenshots.
shopt -s nullglob
shared=("$work/data/shares"/*.png)
if [ ${#shared[@]} -gt 0 ]; then
  mkdir -p "$shots/shares"
  cp "${shared[@]}" "$shots/shares/"
fi

failures=0
fail() {
  echo "e2e: $name: $*" >&2
  failures=$((failures + 1))
}

if [ $status -ne 0 ]; then
  fail "the game exited with $status"
  tail -n 60 "$log" >&2
fi

# Every screenshot and shared picture, and the script's own expectations (check_shots.sh).
expect_file=()
[ -r "$base.expect" ] && expect_file=("$base.expect")
CHECK_SHOTS_LABEL="$name" "$here/check_shots.sh" "$shots" "${expect_file[@]}" || failures=$((failures + 1))
pictures=("$shots"/*.png "$shots"/shares/*.png)

if [ $failures -ne 0 ]; then
  echo "e2e: $name: FAILED ($failures problems); game log and screenshots kept in $work" >&2
  [ $keep_shots -eq 1 ] && echo "e2e: screenshots in $shots" >&2
  exit 1
fi
echo "e2e: $name: passed (${#pictures[@]} screenshots)"
rm -rf "$work"
exit 0
