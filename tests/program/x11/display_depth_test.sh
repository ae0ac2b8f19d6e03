#!/bin/bash
# On displays of every common colour depth: where the toolkit can draw (16 and
# 24 bits) the window comes up as usual; on an 8-bit display, whose colours
# are entries of a colour map, the program says so in one line on stderr that
# names the depth and ends with exit code 1, instead of crashing in the
# toolkit's painting.
# Usage: display_depth_test.sh PROGRAM
set -euo pipefail

program=$1
caption='Расчет Plorex'
name=$(basename "$program")

source "$(dirname "$0")/../session_lib.sh"

start_session_bus

start_x_server 8
# expect_refusal LANG PATTERN: exit code 1 and one line on stderr that matches
# the extended regular expression PATTERN.
expect_refusal() {
    local code=0
    env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG="$1" "$program" 2>"$work/stderr.8" >/dev/null || code=$?
    [[ $code -eq 1 ]] || fail "8-bit display, $1: exit code $code (128 and above is a signal): $(head -n 5 "$work/stderr.8")"
    [[ $(wc -l <"$work/stderr.8") -eq 1 ]] ||
        fail "8-bit display, $1: not one line on stderr: $(head -n 5 "$work/stderr.8")"
    grep -Eq "$2" "$work/stderr.8" ||
        fail "8-bit display, $1: the line does not name the display and its depth: $(cat "$work/stderr.8")"
    ok "8-bit display, $1: $(cat "$work/stderr.8")"
}
expect_refusal C.UTF-8 "^$name: cannot open a window: the display \"$DISPLAY\" has 8-bit colour \(PseudoColor\)"
expect_refusal ru_RU.UTF-8 "^$name: не удаётся открыть окно: у дисплея «$DISPLAY» 8-битный цвет \(PseudoColor\)"

for depth in 16 24; do
    start_x_server "$depth"
    start_program "$program"
    is_viewable() { [[ $(xwininfo -id "$window") == *'Map State: IsViewable'* ]]; }
    wait_until "$patience" is_viewable || fail "$depth-bit display: the window is not shown"
    kill -TERM "$pid"
    expect_clean_exit "$depth-bit display: SIGTERM"
    ok "$depth-bit display: the window is shown"
done
