#!/bin/bash
# Checks from outside which icons the real program's window offers a task
# bar (_NET_WM_ICON), in an X session: every packaged size, each with the
# packaged picture's pixels.
# Usage: window_icon_test.sh PROGRAM
set -euo pipefail

program=$1
caption='Расчет Plorex'

source "$(dirname "$0")/../session_lib.sh"

start_x_server
start_program "$program"
here=$(dirname "$0")
expected=(16 24 32 48 64 128 256)
# The whole property, as numbers: it holds some 360 KB, and xprop reads only
# the first part of a property unless told its length.
icon_property() { xprop -len 4000000 -id "$window" -notype -f _NET_WM_ICON 32c _NET_WM_ICON; }
offers_icons() {
    icon_property >"$work/icons" &&
        /usr/bin/python3 "$here/window_icon_pixels.py" "$work/icons" "$here/../../../packaging/icons" \
            "${expected[@]}" >"$work/icons.log"
}
wait_until 10 offers_icons || fail "the window's icons: $(cat "$work/icons.log")"
ok "the window offers its icon at ${expected[*]} pixels, each as packaged"
kill -TERM "$pid"
expect_clean_exit "SIGTERM"

# Started minimized, the window shows no frame, and its task-bar entry needs
# the icon all the same.
start_window_manager
start_program "$program" --minimized
wait_until 10 is_iconic || fail "not iconic: $(xprop -id "$window" WM_STATE)"
wait_until 10 offers_icons || fail "minimized: the window's icons: $(cat "$work/icons.log")"
ok "the minimized window offers its icon at ${expected[*]} pixels, each as packaged"
kill -TERM "$pid"
expect_clean_exit "SIGTERM"
