#!/usr/bin/env bash
# Builds one libFuzzer binary per loader of the game (clang, AddressSanitizer, UndefinedBehavior-
# Sanitizer) and seeds a corpus for each from the files the game ships. Outside CMake on purpose:
# CI never builds these.
#   fuzz/build.sh [OUT]        OUT defaults to build/fuzz; CXX (clang++-14) and JOBS (6) may be set
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/fuzz}
mkdir -p "$out/obj"
out=$(cd "$out" && pwd)
cxx=${CXX:-clang++-14}
jobs=${JOBS:-6}
flags=(-std=c++20 -g -O1 -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=undefined
       -Wall -Wno-unused-parameter -I"$root" "-DPICTAVO_ASSETS_DIR=\"$root/assets\"")
targets=(LanguageFile SaveFile PrefsFile RemindersFile GameConfigFile Script)

# The code under test, compiled once for every target. An object is rebuilt when its source, or the
# newest header of the tree, is newer than it.
cd "$root"
newest_header=$(find engine game platform/headless fuzz -name '*.h' -printf '%T@ %p\n' | sort -n | tail -1 | cut -d' ' -f2-)
sources=$(find engine game platform/headless -name '*.cpp' | sort; echo fuzz/FuzzWorld.cpp)
stale=()
objects=()
for src in $sources; do
    obj="$out/obj/${src%.cpp}.o"
    objects+=("$obj")
    if [[ ! -f $obj || $src -nt $obj || $newest_header -nt $obj ]]; then
        mkdir -p "$(dirname "$obj")"
        stale+=("$src" "$obj")
    fi
done
compile=$(printf '%q ' "$cxx" "${flags[@]}" -fsanitize=fuzzer-no-link)
if ((${#stale[@]})); then
    echo "compiling $((${#stale[@]} / 2)) files with $cxx ($jobs at a time)"
    printf '%s\0' "${stale[@]}" | xargs -0 -n 2 -P "$jobs" bash -c "$compile"' -c "$0" -o "$1"'
fi
rm -f "$out/libpictavo_fuzz.a"
ar rcs "$out/libpictavo_fuzz.a" "${objects[@]}"

icu=$(pkg-config --libs icu-uc)
for target in "${targets[@]}"; do
    echo "linking $target"
    # shellcheck disable=SC2086
    "$cxx" "${flags[@]}" -fsanitize=fuzzer "fuzz/$target.cpp" "$out/libpictavo_fuzz.a" $icu -lpthread -o "$out/$target"
done

# Seed corpora: the shipped and test files of each format (copied, never committed).
seed() { mkdir -p "$out/corpus/$1"; cp "${@:2}" "$out/corpus/$1/"; }
mkdir -p "$out/corpus/LanguageFile"
for f in assets/StreamingAssets/*.json tests/fixtures/*.json; do
    # The first byte says where the file lies: "0" the installed copy, "1" the cache, "2" both,
    # "3" the installed copy over a good cached one.
    for where in 0 1 2 3; do { printf '%s' "$where"; cat "$f"; } > "$out/corpus/LanguageFile/$where-$(basename "$f")"; done
done
seed SaveFile fuzz/seeds/saves.json
seed PrefsFile fuzz/seeds/prefs.json
seed RemindersFile fuzz/seeds/notifications.json
seed GameConfigFile assets/config/game.json
seed Script tests/e2e/*.pvs tests/e2e/gallery/*.pvs
echo "built ${targets[*]} in $out"
