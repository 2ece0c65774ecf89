#!/usr/bin/env bash
# Runs every fuzz target built by fuzz/build.sh for a while and prints libFuzzer's figures of each.
#   fuzz/run.sh [SECONDS] [OUT]   SECONDS defaults to 60, OUT to build/fuzz
# A crash leaves its input in OUT/artifacts/TARGET/; replay it with `OUT/TARGET FILE`.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
out=${2:-$root/build/fuzz}
status=0
for target in LanguageFile SaveFile PrefsFile RemindersFile GameConfigFile Script; do
    dict=$root/fuzz/json.dict
    [[ $target == Script ]] && dict=$root/fuzz/script.dict
    mkdir -p "$out/artifacts/$target" "$out/corpus/$target"
    log=$out/$target.log
    "$out/$target" -max_total_time="$seconds" -print_final_stats=1 -dict="$dict" -rss_limit_mb=2048 \
        -artifact_prefix="$out/artifacts/$target/" "$out/corpus/$target" > "$log" 2>&1
    rc=$?
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
    speed=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1)
    corpus=$(ls "$out/corpus/$target" | wc -l)
    if ((rc)); then status=1; verdict="FOUND A FAULT (see $log)"; else verdict="clean"; fi
    printf '%-15s %9s runs %6s/s  %-10s corpus %5s  %s\n' "$target" "${runs:-?}" "${speed:-?}" "${cov:-cov: ?}" "$corpus" "$verdict"
done
exit $status
