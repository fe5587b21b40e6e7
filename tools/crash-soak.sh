#!/usr/bin/env bash
# Crash soak of the draw file: saves new draws through the data entry view of the probe and
# kills the probe with SIGKILL at random moments, N times. After each kill it reopens the file
# and checks that
#   - the program opens it again (the probe on the file ends with status 0; a save the kill
#     interrupted is rolled back by that reopening),
#   - PRAGMA integrity_check says "ok" (the sqlite3 command-line tool, read-only),
#   - every save the probe acknowledged is there: an acknowledgement is a state dump printed
#     after the save step, which returns only once the commit has; its drawCount is at most the
#     file's draw count and its draw, at index drawCount - 1, holds the numbers entered,
#   - drawCount agrees with the ring: the probe's drawCount is the file's number of draws with
#     no gap, and RecentDraws slot 200 (the ring's newest slot, as the data entry view copies
#     it) holds the file's newest draw.
# Then it imports results files with `kestrana import` and kills the import at random
# moments, N times more: after each kill the file holds the draws it held before the import
# or those and every draw of the file, never some of them, and passes the same checks.
# It prints its figures and exits 1 at the first failure (keeping the folder it worked in).
#
#   tools/crash-soak.sh N [BUILD_DIR [IMPORTS]]   BUILD_DIR defaults to build/ci, IMPORTS
#                                                  (the imports killed) to N
#
# Each run of the probe gets a script of 100 saves: open the entry-date view (1006), step to
# the new-draw slot 201 (1024 or 1022), open the data entry view (1020), click five random
# numbers on the grid, "Save New Data and Exit" (1000), dump state, "Exit" (1013). The kill
# comes 0 to 300 ms after the start, so it falls on the start-up, on a save or between saves;
# a run whose script ends first is counted apart and checked all the same. The file starts
# afresh every 200 rounds (so the first save, which creates the file, is killed too now and
# then) and whenever it holds more than 20000 draws.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    echo "usage: tools/crash-soak.sh N [BUILD_DIR [IMPORTS]]" >&2
    exit 2
}
[[ $# -ge 1 && $# -le 3 && $1 =~ ^[0-9]+$ && $1 -ge 1 && ${3:-1} =~ ^[0-9]+$ ]] || usage
kills_wanted=$1
build=${2:-build/ci}
imports_wanted=${3:-$1}
probe=$build/hosts/headless/kestrana-probe
kestrana=$build/hosts/qt/kestrana
[[ -x $probe && -x $kestrana ]] || {
    echo "crash-soak: no probe or program in $build (build first)" >&2
    exit 2
}
command -v sqlite3 >/dev/null || {
    echo "crash-soak: the sqlite3 command-line tool is missing (tools/setup.sh deps installs it)" >&2
    exit 2
}

work=$(mktemp -d "${TMPDIR:-/tmp}/kr-crash-soak-XXXXXX")
cleanup() { rm -rf "$work"; }
trap cleanup EXIT

file=$work/draws.sqlite3
lock=$work/probe.lock # the probe's own lock, so a running analyzer does not stop it
acks=$work/acked.txt  # one line per acknowledged save: index n1 n2 n3 n4 n5
shipped=374           # the carried history, which a new file starts from
saves_per_run=100
max_delay_ms=300
fresh_every=200
max_draws=20000

kills=0 ended=0 acked=0 checks=0 rounds=0 rolled_back=0 files=1 leftovers=0

fail() {
    trap - EXIT
    echo "crash-soak: FAILED after $kills kills: $*" >&2
    echo "crash-soak: the files are kept in $work" >&2
    exit 1
}

# Column k = (n - 1) / 7, row r = (n - 1) % 7: the middle of the box of number n.
click_of() {
    local n=$1
    echo "click $((41 * ((n - 1) / 7) + 72)) $((39 * ((n - 1) % 7) + 158))"
}

# Five distinct numbers 1..38 into $numbers, ascending, separated by spaces.
five_numbers() {
    local taken=() picked=0 n
    while ((picked < 5)); do
        n=$((RANDOM % 38 + 1))
        [[ -n ${taken[n]:-} ]] && continue
        taken[n]=1
        picked=$((picked + 1))
    done
    numbers=""
    for ((n = 1; n <= 38; ++n)); do
        [[ -n ${taken[n]:-} ]] && numbers+="${numbers:+ }$n"
    done
    return 0
}

# Writes the run's script to $work/steps.txt and keeps the numbers of its saves in expected[].
expected=()
make_script() {
    expected=()
    local s n
    for ((s = 0; s < saves_per_run; ++s)); do
        five_numbers
        expected+=("$numbers")
        echo "button 1006"
        if ((s % 2)); then echo "button 1022"; else echo "button 1024"; fi
        echo "button 1020"
        for n in $numbers; do click_of "$n"; done
        echo "button 1000"
        echo "dump state"
        echo "button 1013"
    done >"$work/steps.txt"
}

# field NAME LINE: the value of a number field, or of a number list without its brackets
# (commas become spaces), of a state dump line.
field() {
    sed -nE "s/.*\"$1\":\\[?([0-9,-]+)\\]?[,}].*/\\1/p" <<<"$2" | head -1 | tr ',' ' '
}

# The acknowledgements of the run just killed: its complete state dump lines, in order, each
# read as viewMode, drawCount and entrySet.
take_acks() {
    local k=0 mode count set want
    while read -r mode count set; do
        want=${expected[k]:-}
        k=$((k + 1))
        [[ $mode == 7 ]] || fail "save $k of the run did not close the view (viewMode $mode)"
        [[ $set == "$want" ]] || fail "save $k of the run entered '$set', the script clicked '$want'"
        echo "$((count - 1)) $set" >>"$acks"
        acked=$((acked + 1))
    done < <(sed -nE '/^\{"dump":"state".*"dialog":.*\}$/ s/.*"viewMode":([0-9]+),.*"entrySet":\[([0-9,]+)\],.*"drawCount":([0-9]+),.*/\1 \3 \2/p' "$1" | tr ',' ' ')
}

# Reopens the file after a kill and checks it against every acknowledgement so far.
check_file() {
    local journal=0
    [[ -e $file-journal ]] && journal=1
    local reopen
    if ! reopen=$(printf 'dump state\nbutton 1006\nbutton 1020\ndump state\n' |
        "$probe" --lock "$lock" --data "$file" 2>"$work/reopen.err"); then
        fail "the probe cannot reopen the file: $(cat "$work/reopen.err")"
    fi
    checks=$((checks + 1))
    local first second count newest
    first=$(sed -n 1p <<<"$reopen")
    second=$(sed -n 2p <<<"$reopen")
    count=$(field drawCount "$first")
    newest=$(field entrySet "$second")
    [[ -n $count && $(field viewMode "$second") == 13 && $(field entrySlot "$second") == 200 &&
        $(field selectedDraw "$second") == $((count - 1)) ]] ||
        fail "the reopened program is not on slot 200 of $count draws: $second"

    local acked_count=$shipped
    if [[ -s $acks ]]; then
        acked_count=$(($(tail -1 "$acks" | cut -d' ' -f1) + 1))
    fi
    ((acked_count <= count)) || fail "$acked_count draws were acknowledged, the file holds $count"
    checks=$((checks + 1))

    if [[ ! -e $file ]]; then
        [[ $count == "$shipped" ]] || fail "no file, yet the program holds $count draws"
        rounds=$((rounds + 1))
        return
    fi
    [[ -e $file-journal ]] || ((journal == 0)) || rolled_back=$((rolled_back + 1))

    local integrity
    integrity=$(sqlite3 -readonly -batch "$file" 'PRAGMA integrity_check;' 2>&1) ||
        fail "sqlite3 cannot read the file: $integrity"
    [[ $integrity == ok ]] || fail "integrity_check: $integrity"
    checks=$((checks + 1))

    # drawCount and the ring: as many rows as draws, indices 0..count-1, and the newest row is
    # what RecentDraws slot 200 holds.
    local rows
    rows=$(sqlite3 -readonly -batch -separator ' ' "$file" \
        'SELECT count(*), min(draw_index), max(draw_index) FROM draws;')
    [[ $rows == "$count 0 $((count - 1))" ]] ||
        fail "the program holds $count draws, the file's rows are (count min max) $rows"
    local last
    last=$(sqlite3 -readonly -batch -separator ' ' "$file" \
        "SELECT n1, n2, n3, n4, n5 FROM draws WHERE draw_index = $((count - 1));")
    [[ $last == "$newest" ]] || fail "RecentDraws slot 200 holds '$newest', the newest row '$last'"
    checks=$((checks + 1))

    # Every acknowledged draw, with its numbers.
    if [[ -s $acks ]]; then
        sqlite3 -readonly -batch -separator ' ' "$file" \
            "SELECT draw_index, n1, n2, n3, n4, n5 FROM draws WHERE draw_index >= $shipped;" \
            >"$work/rows.txt"
        local missing
        missing=$(awk 'FILENAME == ARGV[1] { row[$1] = $0; next } row[$1] != $0 { print; exit }' \
            "$work/rows.txt" "$acks")
        [[ -z $missing ]] || fail "an acknowledged save is not in the file as acknowledged: $missing"
    fi
    checks=$((checks + 1))
    rounds=$((rounds + 1))
}

started=$SECONDS
while ((kills < kills_wanted)); do
    if ((rounds > 0 && rounds % fresh_every == 0)) ||
        { [[ -s $acks ]] && (($(tail -1 "$acks" | cut -d' ' -f1) > max_draws)); }; then
        leftovers=$((leftovers + $(find "$work" -maxdepth 1 -name 'draws.sqlite3.new-*' | wc -l)))
        rm -f "$file" "$file-journal" "$acks" "$work"/draws.sqlite3.new-*
        files=$((files + 1))
    fi
    make_script
    "$probe" --lock "$lock" --data "$file" "$work/steps.txt" >"$work/out.txt" 2>"$work/err.txt" &
    pid=$!
    sleep "$(printf '0.%03d' $((RANDOM % (max_delay_ms + 1))))"
    kill -KILL "$pid" 2>/dev/null || true
    status=0
    wait "$pid" 2>/dev/null || status=$? # (no "Killed" line from the shell)
    if ((status == 137)); then
        kills=$((kills + 1))
    elif ((status == 0)); then
        ended=$((ended + 1)) # the script ran out before the kill: checked all the same
    else
        fail "the probe ended with status $status: $(cat "$work/err.txt")"
    fi
    take_acks "$work/out.txt"
    check_file
done
leftovers=$((leftovers + $(find "$work" -maxdepth 1 -name 'draws.sqlite3.new-*' | wc -l)))

count=$(sqlite3 -readonly -batch "$file" 'SELECT count(*) FROM draws;' 2>/dev/null || echo "$shipped")
echo "crash-soak: $kills kills (and $ended runs that ended before their kill), $acked saves" \
    "acknowledged, $checks checks passed in $rounds rounds, 0 failed"
echo "crash-soak: $rolled_back interrupted saves rolled back at the reopening, $files files used," \
    "$leftovers temporary files left by a killed first save; the last file holds $count draws;" \
    "$((SECONDS - started)) s"

# --- Imports killed at random moments ---------------------------------------------------------

# The draws of the file now, one line each: index n1 n2 n3 n4 n5 (none when there is no file).
file_rows() {
    [[ -e $file ]] || return 0
    sqlite3 -readonly -batch -separator ' ' "$file" \
        'SELECT draw_index, n1, n2, n3, n4, n5 FROM draws ORDER BY draw_index;' 2>"$work/rows.err" ||
        fail "sqlite3 cannot read the draws: $(cat "$work/rows.err")"
}

# Writes a results file of $2 new draws from index $1 on to $3 (ISO dates of the schedule's
# third era: Monday, Wednesday and Friday from Monday February 10, 1997 = index 366) and their
# rows, as file_rows prints them, to $4.
make_results() {
    awk -v first="$1" -v n="$2" -v seed="$RANDOM" -v out="$4" '
        function days(y, m, d) { # days since 1970-01-01 of a Gregorian date
            y -= m <= 2; era = int((y >= 0 ? y : y - 399) / 400); yoe = y - era * 400
            doy = int((153 * (m + (m > 2 ? -3 : 9)) + 2) / 5) + d - 1
            return era * 146097 + yoe * 365 + int(yoe / 4) - int(yoe / 100) + doy - 719468 }
        function civil(z) { # the date of day z since 1970-01-01
            z += 719468; era = int((z >= 0 ? z : z - 146096) / 146097); doe = z - era * 146097
            yoe = int((doe - int(doe / 1460) + int(doe / 36524) - int(doe / 146096)) / 365)
            doy = doe - (365 * yoe + int(yoe / 4) - int(yoe / 100)); mp = int((5 * doy + 2) / 153)
            d = doy - int((153 * mp + 2) / 5) + 1; m = mp + (mp < 10 ? 3 : -9)
            return sprintf("%04d-%02d-%02d", yoe + era * 400 + (m <= 2), m, d) }
        BEGIN {
            srand(seed); base = days(1997, 2, 10); print "date,n1,n2,n3,n4,n5"
            for (i = first; i < first + n; ++i) {
                q = int((i - 366) / 3); r = (i - 366) % 3
                split("", taken); line = ""; csv = ""; picked = 0
                while (picked < 5) { v = int(rand() * 38) + 1; if (!(v in taken)) { taken[v] = 1; ++picked } }
                for (v = 1; v <= 38; ++v) if (v in taken) { line = line " " v; csv = csv "," v }
                print civil(base + 7 * q + 2 * r) csv
                print i line > out
            }
        }' >"$3"
}

import_kills=0 import_ended=0 imports_whole=0 imports_none=0 import_checks=0
import_started=$SECONDS
while ((import_kills < imports_wanted)); do
    file_rows >"$work/before.txt"
    before=$(wc -l <"$work/before.txt")
    ((before > 0)) || before=$shipped
    if ((before > max_draws)); then
        rm -f "$file" "$file-journal" "$work"/draws.sqlite3.new-*
        continue
    fi
    take=$((RANDOM % 300 + 1))
    make_results "$before" "$take" "$work/results.csv" "$work/imported.txt"
    "$kestrana" import "$work/results.csv" --data "$file" >"$work/import.out" 2>"$work/import.err" &
    pid=$!
    sleep "$(printf '0.%03d' $((RANDOM % 41)))"
    kill -KILL "$pid" 2>/dev/null || true
    status=0
    wait "$pid" 2>/dev/null || status=$?
    if ((status == 137)); then
        import_kills=$((import_kills + 1))
    elif ((status == 0)); then
        import_ended=$((import_ended + 1))
    else
        fail "kestrana import ended with status $status: $(cat "$work/import.out" "$work/import.err")"
    fi

    # The program opens the file again (rolling back an interrupted import) ...
    printf 'dump state\n' | "$probe" --lock "$lock" --data "$file" >"$work/reopen.txt" \
        2>"$work/reopen.err" || fail "the probe cannot reopen the file after an import: $(cat "$work/reopen.err")"
    after=$(field drawCount "$(cat "$work/reopen.txt")")
    import_checks=$((import_checks + 1))
    # ... and holds all of the import or none of it.
    file_rows >"$work/after.txt"
    if [[ -e $file ]]; then
        integrity=$(sqlite3 -readonly -batch "$file" 'PRAGMA integrity_check;' 2>&1)
        [[ $integrity == ok ]] || fail "integrity_check after an import: $integrity"
        import_checks=$((import_checks + 1))
    fi
    if ((after == before)); then
        ((status != 0)) || fail "an import that ended left the file at $after draws"
        if [[ -s $work/before.txt ]]; then
            cmp -s "$work/before.txt" "$work/after.txt" || fail "a killed import changed the stored draws"
        fi
        imports_none=$((imports_none + 1))
    elif ((after == before + take)); then
        if [[ ! -s $work/before.txt ]]; then # the import made the file: the shipped draws first
            file_rows >"$work/all.txt"
            head -n "$shipped" "$work/all.txt" >"$work/before.txt"
        fi
        cat "$work/before.txt" "$work/imported.txt" | cmp -s - "$work/after.txt" ||
            fail "the imported draws are not in the file as the results file gave them"
        imports_whole=$((imports_whole + 1))
    else
        fail "an import of $take draws onto $before left $after draws"
    fi
    import_checks=$((import_checks + 1))
done
echo "crash-soak: $import_kills imports killed (and $import_ended that ended first):" \
    "$imports_whole whole, $imports_none not at all, none in between;" \
    "$import_checks checks passed; $((SECONDS - import_started)) s"

