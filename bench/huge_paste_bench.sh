#!/bin/bash
# What a huge paste into the spin box costs the real program in an X session
# (Xvfb, openbox, the accessibility bus): for each size, a fresh program gets
# a text of that many megabytes from xclip (zeros and a final 2, so group 2),
# pasted over its text with Ctrl+A, Ctrl+V. Prints, per size: the paste's time
# until the label shows group 2, the peak resident memory, the CPU the idle
# program takes over 10 s with the text in the box, the time of three keys'
# effect (End, Backspace, 4: group 4), and after Ctrl+A and 3 (group 3) the
# time and the resident memory that stays.
#
# Usage: bench/huge_paste_bench.sh PROGRAM [MEGABYTES...]   (default 1 10 50)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
program=$(readlink -f "${1:?usage: huge_paste_bench.sh PROGRAM [MEGABYTES...]}")
shift
sizes=("$@")
((${#sizes[@]})) || sizes=(1 10 50)
caption='Расчет Plorex'

source "$root/tests/program/session_lib.sh"
trap 'exit 130' INT TERM HUP

keys_to_label() { /usr/bin/python3 "$root/bench/paste/keys_to_label.py" "$pid" "$@"; }
label() { echo "Группа №$1   $(expected_percent "$1")"; }
status_kb() { awk -v key="$1:" '$1 == key { print $2 }' "/proc/$pid/status"; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }

start_session_bus
start_accessibility_bus
start_x_server
start_window_manager

printf '%-6s %9s %10s %11s %9s %9s %12s\n' MB paste_s peak_MB idle_cpu_% 3keys_s ctrl+a3_s after_RSS_MB
for mb in "${sizes[@]}"; do
    bytes=$((mb * 1000 * 1000))
    head -c $((bytes - 1)) /dev/zero | tr '\0' 0 >"$work/text"
    printf 2 >>"$work/text"
    xclip -i -selection clipboard "$work/text" >/dev/null 2>&1
    wait_until "$patience" bash -c '[[ $(timeout 60 xclip -o -selection clipboard | wc -c) == "$0" ]]' "$bytes" ||
        fail "xclip did not take the clipboard"

    start_program "$program"
    wait_until "$patience" is_active || fail "the window is not active"
    keys_to_label "$(label 1)" >/dev/null
    paste=$(keys_to_label "$(label 2)" ctrl+a ctrl+v)
    peak=$(($(status_kb VmHWM) / 1024))
    sleep 2  # what the paste set going settles
    before=$(cpu_ticks)
    sleep 10
    idle=$(awk -v t=$(($(cpu_ticks) - before)) -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.1f", 100 * t / hz / 10 }')
    three=$(keys_to_label "$(label 4)" End BackSpace 4)
    recover=$(keys_to_label "$(label 3)" ctrl+a 3)
    sleep 2
    after=$(($(status_kb VmRSS) / 1024))
    printf '%-6s %9s %10s %11s %9s %9s %12s\n' "$mb" "$paste" "$peak" "$idle" "$three" "$recover" "$after"
    kill -TERM "$pid"
    wait_until "$patience" bash -c "! kill -0 $pid" || fail "the program did not end"
done
