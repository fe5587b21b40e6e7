#!/usr/bin/env bash
# The long monkey run: RUNS random sessions of EVENTS events each against the program built
# with AddressSanitizer and UndefinedBehaviorSanitizer, spread over the machine's cores.
#
#   tools/monkey.sh RUNS EVENTS [FIRST_SEED]
#
# A failing session prints its seed and leaves the probe script that replays it in
# build/monkey/. The last line counts the sessions that passed and failed.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:?usage: tools/monkey.sh RUNS EVENTS [FIRST_SEED]}
events=${2:?usage: tools/monkey.sh RUNS EVENTS [FIRST_SEED]}
first=${3:-1}

cmake --preset sanitize >/dev/null
cmake --build --preset sanitize --target kestrana-monkey >/dev/null
monkey=build/sanitize/hosts/headless/kestrana-monkey
out=build/monkey
mkdir -p "$out"

jobs=$(nproc)
per=$(((runs + jobs - 1) / jobs))
pids=()
for ((j = 0; j < jobs; j++)); do
    seed=$((first + j * per))
    count=$((runs - j * per))
    ((count > per)) && count=$per
    ((count <= 0)) && break
    "$monkey" --runs "$count" --events "$events" --seed "$seed" --out "$out" >"$out/job-$j.log" 2>&1 &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
    wait "$pid" || status=1
done
grep -h '^seed ' "$out"/job-*.log || true
played=$(awk '/ events played, / {e += $2; x += $5} END {print e + 0, "events played,", x + 0, "sessions ended early by Exit Program"}' "$out"/job-*.log)
passed=$(awk '/ passed, / {p += $1} END {print p + 0}' "$out"/job-*.log)
failed=$(awk '/ passed, / {f += $3} END {print f + 0}' "$out"/job-*.log)
echo "monkey: $runs sessions of up to $events events: $played"
echo "$passed passed, $failed failed"
exit $status
