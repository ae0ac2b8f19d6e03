#!/bin/bash
# Start-up of the Windows build under Wine, read from outside the process as
# bench/outside_bench.sh reads it on Linux (the reader bench/outside/first_frame.cpp:
# XDamage on the screen, then the pixels of the label and of the grid's value
# column), against the plain Qt window bench/anchor/anchor.cpp built for
# Windows the same way. Both are deployed alike: the portable zip of
# `make windows` unpacked once, the plain window's .exe copied beside
# plorex.exe, so that both load the same DLLs, plugins and qt.conf. Under Xvfb
# with openbox and a private session bus, in a Wine prefix of the benchmark's
# own whose wineserver runs persistent (wineserver -p) for the whole run: no
# start pays for the server or the prefix's own processes. Rotating rounds
# (ours first in one round, the plain window first in the next); each ratio is
# ours/anchor within a round, reported as the median and the range.
#
# Usage: bench/windows_bench.sh [-B BENCH_DIR] [-W WINDOWS_BENCH_DIR] [--zip PATH]
#                               [--rounds N] [--no-build]
#   -B BENCH_DIR          the Linux build of the reader (default build-bench)
#   -W WINDOWS_BENCH_DIR  the Windows build of the plain window (default build-windows-bench)
#   --zip PATH            the program's portable zip (default build-windows/plorex-*-win64.zip,
#                         as `make windows` makes it; not built here)
#   --rounds N            start-up rounds (default 20)
#   --no-build            use the reader and the plain window already built
# The summary also goes to WINDOWS_BENCH_DIR/windows-bench.txt, every single
# run to WINDOWS_BENCH_DIR/windows-bench-runs.tsv; the Wine prefix is kept in
# WINDOWS_BENCH_DIR/wine-prefix.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
bench_dir="build-bench"
windows_dir="build-windows-bench"
zip=""
rounds=20
build=1

usage() {
    sed -n '15,22s/^# \{0,1\}//p' "$0" >&2
    exit 2
}

while (($#)); do
    case $1 in
        -B) bench_dir=${2:?}; shift 2 ;;
        -W) windows_dir=${2:?}; shift 2 ;;
        --zip) zip=${2:?}; shift 2 ;;
        --rounds) rounds=${2:?}; shift 2 ;;
        --no-build) build=0; shift ;;
        *) usage ;;
    esac
done
((rounds >= 1)) || usage
if [[ -z $zip ]]; then
    version=$(sed -n 's/^project(plorex VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
    zip=$root/build-windows/plorex-$version-win64.zip
fi
# Unpacked from a folder of the script's own: a path given from here must
# not depend on where it is read.
[[ -f $zip ]] && zip=$(realpath "$zip")

# The X session of the tests: $work (removed at the end with every process
# started through it), fail, wait_until, the bus, the server, the window manager.
source "$root/tests/program/session_lib.sh"
# shellcheck source=bench/rounds_lib.sh
source "$root/bench/rounds_lib.sh"
trap 'exit 130' INT TERM HUP

[[ -f $zip ]] || fail "no portable zip (make windows makes build-windows/plorex-<version>-win64.zip)"

if ((build)); then
    configure=(-DPLOREX_BENCH=ON)
    [[ -f $bench_dir/CMakeCache.txt ]] || configure+=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
    windows_configure=(-DPLOREX_BENCH=ON)
    [[ -f $windows_dir/CMakeCache.txt ]] || windows_configure+=(
        --toolchain "$root/cmake/toolchains/x86_64-w64-mingw32.cmake"
        -DCMAKE_BUILD_TYPE=Release -DPLOREX_QT_WINDOWS="$("$root/scripts/build-qt-windows")")
    if ! { cmake -S "$root" -B "$bench_dir" "${configure[@]}" &&
        cmake --build "$bench_dir" --target plorex_first_frame --parallel "$(nproc)" &&
        cmake -S "$root" -B "$windows_dir" "${windows_configure[@]}" &&
        cmake --build "$windows_dir" --target plorex_plain_anchor --parallel "$(nproc)"; } \
        >"$work/build.log" 2>&1; then
        cat "$work/build.log" >&2
        fail "the build failed"
    fi
fi

reader=$bench_dir/bench/plorex_first_frame
anchor_exe=$windows_dir/bench/plorex_plain_anchor.exe
for file in "$reader" "$anchor_exe"; do
    [[ -f $file ]] || fail "$file is not built"
done

# One deployed folder for both programs.
mkdir "$work/deploy"
(cd "$work/deploy" && cmake -E tar xf "$(cd "$(dirname "$zip")" && pwd)/$(basename "$zip")")
folder=$(dirname "$(ls "$work"/deploy/*/plorex.exe)")
cp "$anchor_exe" "$folder/"
ours=$folder/plorex.exe
anchor=$folder/plorex_plain_anchor.exe

# Each program finds its DLLs in its own folder, as a user's copy of the zip
# does: no WINEPATH.
use_bench_environment
unset WINEPATH
for name in $(env | sed -n 's/^\(WINEQT_[A-Za-z0-9_]*\)=.*/\1/p'); do unset "$name"; done
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
WINEPREFIX=$(mkdir -p "$windows_dir/wine-prefix" && cd "$windows_dir/wine-prefix" && pwd)
export WINEPREFIX
wine=$(command -v wine) || fail "no wine"

start_bench_session

# The prefix, made once (wineboot), then its server for the whole run. The
# prefix is this benchmark's own: ending its server ends nothing of the tests'.
if [[ ! -f $WINEPREFIX/system.reg ]]; then
    wineboot --init >"$work/wineboot.log" 2>&1 || fail "wineboot failed: $(tail -n 3 "$work/wineboot.log")"
    wineserver --wait
fi
# It answers once the command returns.
wineserver -p 2>"$work/wineserver.log" || fail "wineserver failed: $(cat "$work/wineserver.log")"
end_wine() {
    wineserver -k 2>/dev/null || true
    cleanup
}
trap end_wine EXIT
# A resident program of the prefix (waiting on its console's input, which
# never comes) keeps the prefix's own processes (services, explorer) running
# between the rounds, as on a desktop that is up.
mkfifo "$work/idle-input"
"$wine" cmd.exe /k <"$work/idle-input" >/dev/null 2>&1 &
pids+=($!)
exec 8>"$work/idle-input"
prefix_is_up() { pgrep -u "$(id -u)" -f 'C:\\windows\\system32\\services.exe' >/dev/null; }
wait_until "$patience" prefix_is_up || fail "the Wine prefix's services did not start"

runs_file=$windows_dir/windows-bench-runs.tsv
printf 'round\tprogram\tstartup_ms\thwm_kib\n' >"$runs_file"

# Runs the reader on PROGRAM under Wine; its line goes to $work/out.
read_frame() {
    local name=$1
    "$reader" "$wine" "${!name}" >"$work/out" 2>>"$work/reader.log" ||
        fail "the reader failed on $name: $(tail -n 3 "$work/reader.log")"
}

startup_rounds "$rounds" "$runs_file"

line() { # NAME UNIT SCALE "OURS median min max" "ANCHOR median min max" "RATIO median min max"
    awk -v n="$1" -v u="$2" -v s="$3" -v o="$4" -v a="$5" -v r="$6" 'BEGIN {
        split(o, ov, " "); split(a, av, " "); split(r, rv, " ")
        printf "%-26s %8.2f %-3s (%.2f-%.2f)  %8.2f %-3s (%.2f-%.2f)  %6.3f (%.3f-%.3f)\n", n,
            ov[1] / s, u, ov[2] / s, ov[3] / s, av[1] / s, u, av[2] / s, av[3] / s, rv[1], rv[2], rv[3]
    }'
}
ratio_of_medians() {
    local o a
    o=$(summary_of "$@" | cut -d' ' -f1)
    shift $(($# / 2))
    a=$(summary_of "$@" | cut -d' ' -f1)
    divide "$o" "$a"
}
summary() {
    echo "Plorex under Wine, read from outside, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores," \
        "$(wine --version 2>/dev/null), load average $(cut -d' ' -f1-3 /proc/loadavg)"
    echo "ours: plorex.exe from $(basename "$zip"); anchor: plorex_plain_anchor.exe (plain Qt window)" \
        "beside it in the same unpacked folder"
    echo "Xvfb + openbox + private session bus; warmed wineserver (wineserver -p, prefix's" \
        "services running); $rounds rotating rounds after one unrecorded"
    echo "median (min-max); ratio: median of the rounds' ours/anchor (min-max)"
    echo
    printf '%-26s %25s  %25s  %21s\n' measure ours anchor ratio
    line "start-up to first frame" ms 1 "$(summary_of "${startup_ours[@]}")" \
        "$(summary_of "${startup_anchor[@]}")" "$(summary_of "${startup_ratio[@]}")"
    line "peak memory (VmHWM) then" MiB 1024 "$(summary_of "${memory_ours[@]}")" \
        "$(summary_of "${memory_anchor[@]}")" "$(summary_of "${memory_ratio[@]}")"
    echo
    echo "start-up, ratio of the medians: $(ratio_of_medians "${startup_ours[@]}" "${startup_anchor[@]}")"
}
summary | tee "$windows_dir/windows-bench.txt"
