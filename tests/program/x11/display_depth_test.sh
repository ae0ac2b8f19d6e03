#!/bin/bash
# On displays of every depth and visual class the toolkit paints (true colour
# and direct colour of 15, 16, 24 and 30 bits) the window comes up as usual;
# on one whose colours are entries of a colour map or greys (8 bits), the
# program says so in one line on stderr that names the depth and the class
# and ends with exit code 1, instead of crashing in the toolkit's painting.
# Usage: display_depth_test.sh PROGRAM
set -euo pipefail

program=$1
caption='Расчет Plorex'
name=$(basename "$program")

source "$(dirname "$0")/../session_lib.sh"

start_session_bus

# expect_refusal WHAT LANG PATTERN: exit code 1 and one line on stderr that
# matches the extended regular expression PATTERN.
expect_refusal() {
    local what=$1 code=0
    env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG="$2" "$program" 2>"$work/stderr" >/dev/null || code=$?
    [[ $code -eq 1 ]] || fail "$what, $2: exit code $code (128 and above is a signal): $(head -n 5 "$work/stderr")"
    [[ $(wc -l <"$work/stderr") -eq 1 ]] ||
        fail "$what, $2: not one line on stderr: $(head -n 5 "$work/stderr")"
    grep -Eq "$3" "$work/stderr" ||
        fail "$what, $2: the line does not name the display, its depth and class: $(cat "$work/stderr")"
    ok "$what, $2: $(cat "$work/stderr")"
}
start_x_server 8
expect_refusal "8-bit PseudoColor" C.UTF-8 \
    "^$name: cannot open a window: the display \"$DISPLAY\" has 8-bit colour \(PseudoColor\)"
expect_refusal "8-bit PseudoColor" ru_RU.UTF-8 \
    "^$name: не удаётся открыть окно: у дисплея «$DISPLAY» 8-битный цвет \(PseudoColor\)"
# Xvfb's classes by number (-cc): 0 StaticGray, 1 GrayScale, 2 StaticColor.
for class in 0:StaticGray 1:GrayScale 2:StaticColor; do
    start_x_server 8 -cc "${class%%:*}"
    expect_refusal "8-bit ${class#*:}" C.UTF-8 "^$name: cannot open a window: the display \"$DISPLAY\" has 8-bit colour \(${class#*:}\)"
done

# Each: the depth, then Xvfb's class number (4 TrueColor, 5 DirectColor).
for visual in 15:4 16:4 24:4 30:4 16:5 24:5; do
    depth=${visual%%:*}
    what="$depth-bit $( ((${visual#*:} == 4)) && echo TrueColor || echo DirectColor)"
    start_x_server "$depth" -cc "${visual#*:}"
    screen=$(xdpyinfo)
    default_visual=$(sed -n 's/^ *default visual id: *//p' <<<"$screen" | head -n 1)
    # What the server made its screen: the tests mean these exactly.
    visual_info=$(grep -A 2 "visual id: *$default_visual" <<<"$screen" || true)
    [[ $visual_info =~ class:\ *${what#* } ]] ||
        fail "$what: Xvfb made another visual: $visual_info"
    start_program "$program"
    is_viewable() { [[ $(xwininfo -id "$window") == *'Map State: IsViewable'* ]]; }
    wait_until "$patience" is_viewable || fail "$what display: the window is not shown"
    kill -TERM "$pid"
    expect_clean_exit "$what display: SIGTERM"
    ok "$what display: the window is shown"
done
