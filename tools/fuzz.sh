#!/usr/bin/env bash
# Runs every libFuzzer target (fuzz/*.cpp, built by the fuzz preset with clang, ASan and
# UBSan) for SECONDS each, starting from its seed corpus in fuzz/corpus/<target>/.
#
#   tools/fuzz.sh SECONDS [TARGET...]
#
# New inputs that find new paths are kept in build/fuzz/corpus/<target>/, crashes in
# build/fuzz/crashes/ (a crash found becomes a regression test). The last line is
# "N passed, N failed", one per target; the exit status is 1 when a target crashed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: tools/fuzz.sh SECONDS [TARGET...]}
shift

targets=("$@")
if ((${#targets[@]} == 0)); then
    for source in fuzz/*.cpp; do
        targets+=("$(basename "$source" .cpp)")
    done
fi

# Only the fuzz targets and what they are made of: the program and its tools are built and
# checked by the other presets, and CI runs this on two cores.
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${targets[@]/#/fuzz_}" >/dev/null

passed=0
failed=0
mkdir -p build/fuzz/crashes
for target in "${targets[@]}"; do
    corpus=build/fuzz/corpus/$target
    mkdir -p "$corpus"
    log=build/fuzz/$target.log
    if build/fuzz/fuzz/fuzz_"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix=build/fuzz/crashes/"$target"- -print_final_stats=1 \
        "$corpus" fuzz/corpus/"$target" >"$log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        echo "fuzz_$target: ${runs:-?} runs in ${seconds} s, no crash"
        passed=$((passed + 1))
    else
        echo "fuzz_$target: CRASH, see $log and build/fuzz/crashes/"
        grep -m 3 -E 'ERROR|SUMMARY|abort' "$log" || true
        failed=$((failed + 1))
    fi
done
echo "$passed passed, $failed failed"
((failed == 0))
