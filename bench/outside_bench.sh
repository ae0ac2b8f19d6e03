#!/bin/bash
# Start-up time and peak memory of the calculator as a user meets them, read
# from outside the process (bench/outside/first_frame.cpp: XDamage on the
# screen, then the pixels of the label and of the grid's value column), against
# the plain Qt window bench/anchor/anchor.cpp; then the CPU time each uses at
# rest, against the fair peer there: the same plain window started with its
# spin box's text selected (--selected), as the calculator starts, since the
# toolkit draws a selection anew at every blink of the text cursor. Under
# Xvfb with openbox and a private session bus. The two programs
# run in rotating rounds (ours first in one round, the anchor first in the
# next); each ratio is ours/anchor within a round, reported as the median and
# the range over the rounds.
#
# Usage: bench/outside_bench.sh [-B BENCH_DIR] [--program PATH] [--peer PATH] [--rounds N]
#                               [--idle-rounds N] [--idle-seconds S] [--no-build]
#   -B BENCH_DIR      where the reader and the anchor are built (default build-bench)
#   --program PATH    the calculator to measure (default build/window/plorex, as `make` builds it)
#   --peer PATH       another build of the calculator in the anchor's place (before and after)
#   --rounds N        start-up rounds (default 20)
#   --idle-rounds N   rounds of idle CPU (default 15; 0 skips them)
#   --idle-seconds S  length of one idle measurement (default 10)
#   --no-build        use the programs already built
# The summary also goes to BENCH_DIR/outside-bench.txt, every single run to
# BENCH_DIR/outside-bench-runs.tsv.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
bench_dir="build-bench"
program=build/window/plorex
rounds=20
idle_rounds=15
idle_seconds=10
build=1
peer=

usage() {
    sed -n '14,22s/^# \{0,1\}//p' "$0" >&2
    exit 2
}

while (($#)); do
    case $1 in
        -B) bench_dir=${2:?}; shift 2 ;;
        --program) program=${2:?}; shift 2 ;;
        --peer) peer=${2:?}; shift 2 ;;
        --rounds) rounds=${2:?}; shift 2 ;;
        --idle-rounds) idle_rounds=${2:?}; shift 2 ;;
        --idle-seconds) idle_seconds=${2:?}; shift 2 ;;
        --no-build) build=0; shift ;;
        *) usage ;;
    esac
done
((rounds >= 1 && idle_rounds >= 0 && idle_seconds >= 1)) || usage

# The X session of the tests: $work (removed at the end with every process
# started through it), fail, wait_until, the bus, the server, the window manager.
source "$root/tests/program/session_lib.sh"
# shellcheck source=bench/rounds_lib.sh
source "$root/bench/rounds_lib.sh"
trap 'exit 130' INT TERM HUP

if ((build)); then
    build_bench_programs "$bench_dir" plorex_outside_bench_programs
fi

reader=$bench_dir/bench/plorex_first_frame
ours=$program
anchor=${peer:-$bench_dir/bench/plorex_plain_anchor}
fair=$anchor  # the plain window started with --selected; another build as it is
for file in "$reader" "$ours" "$anchor"; do
    [[ -x $file ]] || fail "$file is not built"
done

use_bench_environment
start_bench_session

runs_file=$bench_dir/outside-bench-runs.tsv
printf 'round\tprogram\tstartup_ms\thwm_kib\tidle_cpu_ms\tidle_ticks\n' >"$runs_file"

# Runs the reader on PROGRAM with the reader's further arguments; its line
# goes to $work/out.
read_frame() {
    local name=$1
    shift
    local arguments=()
    [[ $name != fair || -n $peer ]] || arguments=(--selected)
    "$reader" "$@" "${!name}" "${arguments[@]}" >"$work/out" 2>>"$work/reader.log" ||
        fail "the reader failed on $name: $(tail -n 3 "$work/reader.log")"
}

startup_rounds "$rounds" "$runs_file" $'\t\t'

declare -A idle
idle_ours=() idle_fair=() idle_ratio=()
for ((round = 0; round < idle_rounds; ++round)); do
    for name in $(order "$round" fair); do
        read_frame "$name" --idle "$idle_seconds"
        idle[$name]=$(field idle_cpu_ms)
        printf '%s\t%s\t%s\t%s\t%s\t%s\n' "idle$round" "$name" "$(field startup_ms)" \
            "$(field hwm_kib)" "${idle[$name]}" "$(field idle_ticks)" >>"$runs_file"
    done
    idle_ours+=("${idle[ours]}") idle_fair+=("${idle[fair]}")
    idle_ratio+=("$(divide "${idle[ours]}" "${idle[fair]}")")
done

qt_version=$(qtpaths6 --qt-version 2>/dev/null || echo unknown)
line() { # NAME UNIT SCALE OURS... -- ANCHOR... -- RATIO...
    local name=$1 unit=$2 scale=$3 ours_summary=$4 anchor_summary=$5 ratio_summary=$6
    awk -v n="$name" -v u="$unit" -v s="$scale" -v o="$ours_summary" -v a="$anchor_summary" \
        -v r="$ratio_summary" 'BEGIN {
            split(o, ov, " "); split(a, av, " "); split(r, rv, " ")
            printf "%-28s %9.2f %-3s %9.2f %-3s %7.3f  (%.3f-%.3f)\n", n, ov[1] / s, u,
                av[1] / s, u, rv[1], rv[2], rv[3]
        }'
}
summary() {
    echo "Plorex from outside, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, Qt $qt_version"
    if [[ -n $peer ]]; then
        echo "ours: $ours; anchor: $anchor (another build, in the plain Qt window's place)"
    else
        echo "ours: $ours; anchor: $anchor (plain Qt window)"
    fi
    echo "Xvfb + openbox + private session bus; $rounds rotating rounds (idle: $idle_rounds of ${idle_seconds} s)"
    echo "medians; ratio: median of the rounds' ours/anchor (min-max)"
    echo
    printf '%-28s %13s %13s %7s\n' measure ours anchor ratio
    line "start-up to first frame" ms 1 "$(summary_of "${startup_ours[@]}")" \
        "$(summary_of "${startup_anchor[@]}")" "$(summary_of "${startup_ratio[@]}")"
    line "peak memory (VmHWM) then" MiB 1024 "$(summary_of "${memory_ours[@]}")" \
        "$(summary_of "${memory_anchor[@]}")" "$(summary_of "${memory_ratio[@]}")"
    if ((idle_rounds > 0)); then
        line "CPU at rest over ${idle_seconds} s *" ms 1 "$(summary_of "${idle_ours[@]}")" \
            "$(summary_of "${idle_fair[@]}")" "$(summary_of "${idle_ratio[@]}")"
        echo "* against the fair peer: the anchor with its spin box's text selected (--selected)"
    fi
}
summary | tee "$bench_dir/outside-bench.txt"
