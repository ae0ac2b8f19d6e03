#!/bin/bash
# Keystroke-to-repaint time of the calculator against the anchor: a minimal
# Qt Widgets program with the same widgets and texts (bench/anchor). Both
# carry the same probe (bench/probe), which presses the keys and stamps the
# flushed repaint from inside the process. The two run interleaved, A B A B,
# under Xvfb and under the offscreen platform; the figures are medians, and
# each ratio (ours/anchor) is the median of the ratios of the pairs, so that a
# noisy machine hits both sides alike. Start-up and memory are read from
# outside the process, by bench/outside_bench.sh.
#
# Usage: bench/keys_bench.sh [-B BUILD_DIR] [--key-runs N] [--keys N]
#                            [--warmup N] [--no-build]
#   -B BUILD_DIR  where to build (default build-bench)
#   --key-runs N  keystroke pairs of runs per platform (default 5)
#   --keys N      timed keys per run (default 200), after --warmup N (20)
#   --no-build    use the programs already built in BUILD_DIR
# The summary also goes to BUILD_DIR/keys-bench.txt, every single run to
# BUILD_DIR/keys-bench-runs.tsv.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build_dir="build-bench"
key_runs=5
keys=200
warmup=20
build=1

usage() {
    sed -n '11,18s/^# \{0,1\}//p' "$0" >&2
    exit 2
}

while (($#)); do
    case $1 in
        -B) build_dir=${2:?}; shift 2 ;;
        --key-runs) key_runs=${2:?}; shift 2 ;;
        --keys) keys=${2:?}; shift 2 ;;
        --warmup) warmup=${2:?}; shift 2 ;;
        --no-build) build=0; shift ;;
        *) usage ;;
    esac
done
((key_runs >= 1 && keys >= 1)) || usage

# The X session set-up of the tests: a scratch folder ($work, removed at the
# end with every process started through it), fail, wait_until, start_x_server.
source "$root/tests/program/session_lib.sh"
# shellcheck source=bench/rounds_lib.sh
source "$root/bench/rounds_lib.sh"
trap 'exit 130' INT TERM HUP

if ((build)); then
    build_bench_programs "$build_dir" plorex_keys_bench_programs
fi

bin=$build_dir/bench
ours=$bin/plorex_probed
anchor=$bin/plorex_anchor
for program in "$ours" "$anchor"; do
    [[ -x $program ]] || fail "$program is not built"
done

# The same environment for both programs: the C numbers, a private runtime
# directory, and nothing from the desktop the script was started from.
export LC_ALL=C.UTF-8
use_own_runtime_dir
unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS \
    QT_FONT_DPI QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING PLOREX_PROBE_GRAB

runs_file=$build_dir/keys-bench-runs.tsv
printf 'measure\tplatform\tprogram\tvalue\n' >"$runs_file"

# Runs PROGRAM with the probe on PLATFORM; the probe's lines go to $work/out.
run_probe() {
    local platform=$1 program=$2
    PLOREX_PROBE=keys PLOREX_PROBE_KEYS=$keys PLOREX_PROBE_WARMUP=$warmup \
        QT_QPA_PLATFORM=$platform \
        timeout 120 "$program" >"$work/out" 2>>"$work/programs.log" &
    local program_pid=$!
    pids+=("$program_pid")
    local code=0
    wait "$program_pid" || code=$?
    ((code == 0)) || fail "$program ($platform) ended with $code: $(tail -n 5 "$work/programs.log")"
}

# Prints the value of KEY= from the probe's last output.
probe_value() {
    local value
    value=$(sed -n "s/.*\\<$1=\\([-0-9.]*\\).*/\\1/p" "$work/out" | tail -n 1)
    [[ -n $value ]] || fail "the probe printed no $1: $(cat "$work/out")"
    echo "$value"
}

median() {
    printf '%s\n' "$@" | sort -g |
        awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

record() { printf '%s\t%s\t%s\t%s\n' "$@" >>"$runs_file"; }

# Results, keyed by measure and platform: "ours anchor ratio" medians.
declare -A results

key_pairs() {
    local platform=$1 run program
    local -a med_ours=() med_anchor=() med_ratio=() p90_ours=() p90_anchor=() p90_ratio=()
    for ((run = 0; run < key_runs; ++run)); do
        local -A med=() p90=()
        for program in ours anchor; do
            run_probe "$platform" "${!program}"
            [[ $(probe_value late) == 0 ]] ||
                echo "keys_bench: $program ($platform): some frames were stamped late" >&2
            med[$program]=$(probe_value median_ms)
            p90[$program]=$(probe_value p90_ms)
            record key_median_ms "$platform" "$program" "${med[$program]}"
            record key_p90_ms "$platform" "$program" "${p90[$program]}"
        done
        med_ours+=("${med[ours]}")
        med_anchor+=("${med[anchor]}")
        med_ratio+=("$(divide "${med[ours]}" "${med[anchor]}")")
        p90_ours+=("${p90[ours]}")
        p90_anchor+=("${p90[anchor]}")
        p90_ratio+=("$(divide "${p90[ours]}" "${p90[anchor]}")")
    done
    results[key_median,$platform]="$(median "${med_ours[@]}") $(median "${med_anchor[@]}") $(median "${med_ratio[@]}")"
    results[key_p90,$platform]="$(median "${p90_ours[@]}") $(median "${p90_anchor[@]}") $(median "${p90_ratio[@]}")"
}

start_x_server
echo "keys_bench: Xvfb on $DISPLAY; $key_runs key pairs of $keys keys" >&2
for platform in xcb offscreen; do
    key_pairs "$platform"
done

qt_version=$(qtpaths6 --qt-version 2>/dev/null || echo unknown)
summary() {
    echo "Plorex window benchmarks, $(date '+%Y-%m-%d %H:%M %Z'), $(nproc) cores, Qt $qt_version"
    echo "ours: the calculator (plorex_probed); anchor: a minimal Qt Widgets window (plorex_anchor)"
    echo "$key_runs pairs of runs per platform, $keys keys each after $warmup"
    echo "ratio: median of the paired ratios ours/anchor"
    echo
    printf '%-38s %-10s %10s %10s %6s %6s %s\n' measure platform ours anchor ratio target met
    local key platform name unit scale target ours_value anchor_value ratio
    for key in key_median key_p90; do
        case $key in
            key_median) name="keystroke to flushed repaint, median" unit=ms scale=1 target=1.10 ;;
            key_p90) name="keystroke to flushed repaint, p90" unit=ms scale=1 target=1.10 ;;
        esac
        for platform in xcb offscreen; do
            read -r ours_value anchor_value ratio <<<"${results[$key,$platform]}"
            awk -v n="$name" -v p="$platform" -v o="$ours_value" -v a="$anchor_value" -v r="$ratio" \
                -v s="$scale" -v u="$unit" -v t="$target" 'BEGIN {
                    printf "%-38s %-10s %10s %10s %6.3f %6.2f %s\n", n, p,
                        sprintf("%.2f %s", o / s, u), sprintf("%.2f %s", a / s, u),
                        r, t, (r <= t ? "yes" : "NO")
                }'
        done
    done
}
summary | tee "$build_dir/keys-bench.txt"
