#!/usr/bin/env bash
# Paint cost in fills, counted by callgrind instead of timed: for the main window and every
# view of the catalogue, the instructions of COUNT full paints over those of COUNT plain fills
# of the client surface (kr_paint_work, bench/paint/paint_work.cpp), and beside it the same
# ratio of the cycles estimated from callgrind's cache simulation,
#     Ir + 10 x (I1mr + D1mr + D1mw) + 100 x (ILmr + DLmr + DLmw),
# that is one cycle an instruction, 10 more a first-level miss, 100 more a last-level miss.
# Counts do not move with the other tenants of the machine, so the figure holds still between
# runs where the timed ratio of bench_views does not. Each history length in DRAWS gives its
# pair of columns (the shipped history, then generated draws); with two or more, a column
# gives each paint's instructions at the last length over those at the first, and with three
# or more a last column those at the last length over those at the one before it (a view
# whose work stops growing at some length, such as the Trend Graph's 600 plotted draws from
# 1,000 draws on, shows 1.000 there).
#
#   bench/paint_instructions.sh [BUILD_DIR] [COUNT] [DRAWS...]
#
# BUILD_DIR defaults to build/default, COUNT to 10, DRAWS to "374 51200". JOBS (default 4)
# callgrind runs go at once. BEFORE=OTHER_BUILD_DIR (the build of an older tree, with its own
# kr_paint_work) counts that build too, in the same run, and prints its table first, so that
# a change's before and after stand side by side. Needs valgrind.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/default}
count=${2:-10}
shift $(($# < 2 ? $# : 2))
lengths=("$@")
[ ${#lengths[@]} -gt 0 ] || lengths=(374 51200)
jobs=${JOBS:-4}
command -v valgrind >/dev/null || { echo "paint_instructions: valgrind is not installed" >&2; exit 1; }

# The builds counted, each as TAG=BUILD_DIR: the one before the change first when given.
builds=()
[ -z "${BEFORE:-}" ] || builds+=("before=$BEFORE")
builds+=("this=$build")
for entry in "${builds[@]}"; do
    worker=${entry#*=}/bench/kr_paint_work
    [ -x "$worker" ] || { echo "paint_instructions: build $worker first" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One job a line: TAG WORKER WORK MODE DRAWS.
for entry in "${builds[@]}"; do
    tag=${entry%%=*}
    worker=${entry#*=}/bench/kr_paint_work
    "$worker" --list >"$work/$tag.views"
    for draws in "${lengths[@]}"; do
        echo "$tag $worker fill 0 $draws"
        while read -r mode _; do echo "$tag $worker paint $mode $draws"; done <"$work/$tag.views"
    done
done >"$work/jobs"

# Runs one job; its totals go to $work/TAG-WORK-MODE-DRAWS.out ("Ir cycles").
run() {
    local tag=$1 worker=$2 what=$3 mode=$4 draws=$5 out=$work/$1-$3-$4-$5
    valgrind --tool=callgrind --cache-sim=yes --toggle-collect='*KrMeasuredWork*' \
        --callgrind-out-file="$out.cg" "$worker" "$what" "$mode" "$count" "$draws" \
        >"$out.log" 2>&1 || { echo "paint_instructions: $tag $what $mode $draws failed" >&2; cat "$out.log" >&2; exit 1; }
    awk '/^events:/ { for (i = 2; i <= NF; ++i) col[$i] = i }
         /^(summary|totals):/ {
             ir = $col["Ir"]; l1 = $col["I1mr"] + $col["D1mr"] + $col["D1mw"]
             ll = $col["ILmr"] + $col["DLmr"] + $col["DLmw"]
             printf "%d %d\n", ir, ir + 10 * l1 + 100 * ll; exit }' "$out.cg" >"$out.out"
}
export -f run
export work count
xargs -P "$jobs" -L 1 bash -c 'run "$@"' _ <"$work/jobs"

# The table of one build.
table() {
    local tag=$1
    local header row draws mode name fill_ir fill_cycles ir cycles first last before
    header=$(printf '%-28s' view)
    for draws in "${lengths[@]}"; do header+=$(printf ' %13s %13s' "Ir@$draws" "cycles@$draws"); done
    [ ${#lengths[@]} -lt 2 ] || header+=$(printf ' %14s' "paint Ir ${lengths[-1]}/${lengths[0]}")
    [ ${#lengths[@]} -lt 3 ] || header+=$(printf ' %14s' "paint Ir ${lengths[-1]}/${lengths[-2]}")
    echo "$header"
    while read -r mode name; do
        row=$(printf '%-28s' "$name")
        for draws in "${lengths[@]}"; do
            read -r fill_ir fill_cycles <"$work/$tag-fill-0-$draws.out"
            read -r ir cycles <"$work/$tag-paint-$mode-$draws.out"
            row+=$(awk -v a="$ir" -v b="$fill_ir" -v c="$cycles" -v d="$fill_cycles" \
                'BEGIN { printf " %13.2f %13.2f", a / b, c / d }')
        done
        if [ ${#lengths[@]} -ge 2 ]; then
            read -r first _ <"$work/$tag-paint-$mode-${lengths[0]}.out"
            read -r last _ <"$work/$tag-paint-$mode-${lengths[-1]}.out"
            row+=$(awk -v a="$last" -v b="$first" 'BEGIN { printf " %14.3f", a / b }')
        fi
        if [ ${#lengths[@]} -ge 3 ]; then
            read -r before _ <"$work/$tag-paint-$mode-${lengths[-2]}.out"
            row+=$(awk -v a="$last" -v b="$before" 'BEGIN { printf " %14.3f", a / b }')
        fi
        echo "$row"
    done <"$work/$tag.views"
}

echo "Paint / fill under callgrind: $count paints against $count fills of the client surface"
echo "(Ir: instructions; cycles: Ir + 10 x first-level misses + 100 x last-level misses)"
for entry in "${builds[@]}"; do
    tag=${entry%%=*}
    if [ ${#builds[@]} -gt 1 ]; then
        echo
        echo "$tag: ${entry#*=}"
    fi
    table "$tag"
done
