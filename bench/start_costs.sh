#!/bin/bash
# What the start-up to the first frame costs besides its time, read from
# outside by the reader of bench/outside_bench.sh (bench/outside/first_frame.cpp)
# against the same plain Qt window, in the same session (Xvfb, openbox, a
# private session bus):
#   - memory at the first frame: the peak (VmHWM), the resident memory of
#     the process's own (RssAnon) and of files (RssFile), and the page faults
#     until then, in rotating rounds;
#   - instructions to the first frame: each program under callgrind, its
#     counts dumped (callgrind_control -d) as the reader sees the frame, in
#     total and in the dynamic linker (ld.so: loading and relocating), in
#     rotating rounds; they repeat to within a few hundred thousand;
#   - the dynamic linker's relocations at load (LD_DEBUG=statistics) and the
#     libraries the process has mapped at the first frame (/proc/PID/maps).
# Each ratio is ours/anchor: of each round's figures, the median and the range.
#
# Usage: bench/start_costs.sh [-B BENCH_DIR] [--program PATH] [--rounds N]
#                             [--count-rounds N] [--no-build]
#   -B BENCH_DIR       where the reader and the anchor are built (default build-bench)
#   --program PATH     the calculator to measure (default build/window/plorex, as `make` builds it)
#   --rounds N         rounds of memory (default 10)
#   --count-rounds N   rounds of instructions under callgrind (default 3)
#   --no-build         use the programs already built
# Needs valgrind (scripts/install-deps valgrind). The summary also goes to
# BENCH_DIR/start-costs.txt, every single run to BENCH_DIR/start-costs-runs.tsv.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
bench_dir="build-bench"
program=build/window/plorex
rounds=10
count_rounds=3
build=1

usage() {
    sed -n '17,23s/^# \{0,1\}//p' "$0" >&2
    exit 2
}

while (($#)); do
    case $1 in
        -B) bench_dir=${2:?}; shift 2 ;;
        --program) program=${2:?}; shift 2 ;;
        --rounds) rounds=${2:?}; shift 2 ;;
        --count-rounds) count_rounds=${2:?}; shift 2 ;;
        --no-build) build=0; shift ;;
        *) usage ;;
    esac
done
((rounds >= 1 && count_rounds >= 1)) || usage
command -v callgrind_control >/dev/null || {
    echo "start_costs.sh: valgrind is missing: scripts/install-deps valgrind" >&2
    exit 1
}

source "$root/tests/program/session_lib.sh"
# shellcheck source=bench/rounds_lib.sh
source "$root/bench/rounds_lib.sh"
trap 'exit 130' INT TERM HUP

if ((build)); then
    build_bench_programs "$bench_dir" plorex_outside_bench_programs
fi

reader=$(realpath "$bench_dir/bench/plorex_first_frame")
ours=$(realpath "$program")
anchor=$(realpath "$bench_dir/bench/plorex_plain_anchor")
for file in "$reader" "$ours" "$anchor"; do
    [[ -x $file ]] || fail "$file is not built"
done

use_bench_environment
start_bench_session

runs_file=$bench_dir/start-costs-runs.tsv
printf 'round\tprogram\thwm_kib\tanon_kib\tfile_kib\tminflt\tinstructions\tld_so_instructions\n' \
    >"$runs_file"

# Runs the reader with its options and then the command line; its line goes
# to $work/out.
read_frame() {
    "$reader" "$@" >"$work/out" 2>>"$work/reader.log" ||
        fail "the reader failed on ${*: -1}: $(tail -n 3 "$work/reader.log")"
}

# Memory and page faults.
declare -A hwm anon file faults
for name in ours anchor; do read_frame "${!name}"; done  # warm caches, unrecorded
# shellcheck disable=SC2034 # filled and read through the namerefs below
hwm_ratio=() anon_ratio=() file_ratio=() faults_ratio=()
# shellcheck disable=SC2034
hwm_ours=() hwm_anchor=() anon_ours=() anon_anchor=() file_ours=() file_anchor=()
faults_ours=() faults_anchor=()
for ((round = 0; round < rounds; ++round)); do
    for name in $(order "$round"); do
        read_frame "${!name}"
        hwm[$name]=$(field hwm_kib) anon[$name]=$(field anon_kib) file[$name]=$(field file_kib)
        faults[$name]=$(field minflt)
        printf '%s\t%s\t%s\t%s\t%s\t%s\t\t\n' "$round" "$name" "${hwm[$name]}" "${anon[$name]}" \
            "${file[$name]}" "${faults[$name]}" >>"$runs_file"
    done
    for measure in hwm anon file faults; do
        declare -n of=$measure ratios=${measure}_ratio mine=${measure}_ours peer=${measure}_anchor
        ratios+=("$(divide "${of[ours]}" "${of[anchor]}")")
        mine+=("${of[ours]}") peer+=("${of[anchor]}")
        unset -n of ratios mine peer
    done
done

# Instructions to the first frame, dumped there.
count_ours=() count_anchor=() count_ratio=() ld_ours=() ld_anchor=() ld_ratio=()
declare -A count ld
for ((round = 0; round < count_rounds; ++round)); do
    for name in $(order "$round"); do
        rm -f "$work/callgrind.$name".*
        read_frame --at-frame "callgrind_control -d >/dev/null" /usr/bin/valgrind --tool=callgrind \
            --callgrind-out-file="$work/callgrind.$name.%p" --log-file="$work/valgrind.log" \
            "${!name}"
        dump=$(ls "$work/callgrind.$name".*.1)
        python3 "$root/bench/outside/callgrind_objects.py" "$dump" >"$work/objects.$name"
        count[$name]=$(awk '$2 == "total" { print $1 }' "$work/objects.$name")
        ld[$name]=$(awk '$2 ~ /^ld-linux/ { print $1 }' "$work/objects.$name")
        printf '%s\t%s\t\t\t\t\t%s\t%s\n' "count$round" "$name" "${count[$name]}" "${ld[$name]}" \
            >>"$runs_file"
    done
    count_ours+=("${count[ours]}") count_anchor+=("${count[anchor]}")
    count_ratio+=("$(divide "${count[ours]}" "${count[anchor]}")")
    ld_ours+=("${ld[ours]}") ld_anchor+=("${ld[anchor]}")
    ld_ratio+=("$(divide "${ld[ours]}" "${ld[anchor]}")")
done
# The largest differences by library, from the last round.
awk 'FNR == 1 { ++f } $2 != "total" { v[f, $2] = $1; names[$2] = 1 }
    END { for (k in names) { d = v[1, k] - v[2, k]
        printf "%d %+d %s %d %d\n", d < 0 ? -d : d, d, k, v[1, k], v[2, k] } }' \
    "$work/objects.ours" "$work/objects.anchor" | sort -g -r | head -n 8 | cut -d ' ' -f 2- \
    >"$work/objects.differences"

# Relocations at load and libraries mapped at the first frame.
declare -A relocations relative libraries
for name in ours anchor; do
    rm -f "$work/ld-debug.$name".*
    read_frame --at-frame "sh -c 'grep -o \"[^/ ]*\\.so[.0-9]*\$\" /proc/\$1/maps | sort -u >$work/libraries.$name' sh" \
        /usr/bin/env LD_DEBUG=statistics LD_DEBUG_OUTPUT="$work/ld-debug.$name" "${!name}"
    statistics=$(cat "$work/ld-debug.$name".*)
    # The figures of the load (a process that ends by itself adds its "final" ones).
    relocations[$name]=$(sed -n 's/^[ 0-9]*:[[:space:]]*number of relocations: *//p' <<<"$statistics")
    relative[$name]=$(sed -n 's/^[ 0-9]*:[[:space:]]*number of relative relocations: *//p' <<<"$statistics")
    libraries[$name]=$(wc -l <"$work/libraries.$name")
done

qt_version=$(qtpaths6 --qt-version 2>/dev/null || echo unknown)
row() { # NAME UNIT SCALE "OURS..." "ANCHOR..." "RATIO..."
    awk -v n="$1" -v u="$2" -v s="$3" -v o="$4" -v a="$5" -v r="$6" 'BEGIN {
        split(o, ov, " "); split(a, av, " "); split(r, rv, " ")
        printf "%-34s %10.2f %-3s %10.2f %-3s %7.3f  (%.3f-%.3f)\n", n, ov[1] / s, u,
            av[1] / s, u, rv[1], rv[2], rv[3]
    }'
}
one() { # NAME OURS ANCHOR
    awk -v n="$1" -v o="$2" -v a="$3" 'BEGIN {
        printf "%-34s %10d     %10d     %7.3f\n", n, o, a, o / a }'
}
summary() {
    echo "Plorex's start-up costs from outside, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, Qt $qt_version"
    echo "ours: $program; anchor: $bench_dir/bench/plorex_plain_anchor (plain Qt window)"
    echo "Xvfb + openbox + private session bus; $rounds rotating rounds of memory, $count_rounds of instructions"
    echo "medians; ratio: median of the rounds' ours/anchor (min-max)"
    echo
    printf '%-34s %14s %14s %7s\n' measure ours anchor ratio
    for measure in hwm anon file; do
        # shellcheck disable=SC2178 # names of arrays
        declare -n mine=${measure}_ours peer=${measure}_anchor ratios=${measure}_ratio
        case $measure in
            hwm) title="peak memory (VmHWM) at the frame" ;;
            anon) title="  of its own (RssAnon) then" ;;
            file) title="  of files (RssFile) then" ;;
        esac
        row "$title" MiB 1024 "$(summary_of "${mine[@]}")" "$(summary_of "${peer[@]}")" \
            "$(summary_of "${ratios[@]}")"
        unset -n mine peer ratios
    done
    row "page faults to the frame" "" 1 "$(summary_of "${faults_ours[@]}")" \
        "$(summary_of "${faults_anchor[@]}")" "$(summary_of "${faults_ratio[@]}")"
    row "instructions to the frame" M 1e6 "$(summary_of "${count_ours[@]}")" \
        "$(summary_of "${count_anchor[@]}")" "$(summary_of "${count_ratio[@]}")"
    row "  of them in ld.so" M 1e6 "$(summary_of "${ld_ours[@]}")" \
        "$(summary_of "${ld_anchor[@]}")" "$(summary_of "${ld_ratio[@]}")"
    one "relocations at load" "${relocations[ours]}" "${relocations[anchor]}"
    one "  of them relative" "${relative[ours]}" "${relative[anchor]}"
    one "libraries mapped at the frame" "${libraries[ours]}" "${libraries[anchor]}"
    echo
    echo "Instructions by library, the largest differences (ours - anchor, ours, anchor):"
    sed 's/^/  /' "$work/objects.differences"
    echo "Libraries only ours maps: $(comm -23 "$work/libraries.ours" "$work/libraries.anchor" | tr '\n' ' ')"
    echo "Libraries only the anchor maps: $(comm -13 "$work/libraries.ours" "$work/libraries.anchor" | tr '\n' ' ')"
}
summary | tee "$bench_dir/start-costs.txt"
