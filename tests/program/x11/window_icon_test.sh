#!/bin/bash
# Checks from outside which icon sizes the real program's window offers a
# task bar (_NET_WM_ICON), in an X session.
# Usage: window_icon_test.sh PROGRAM
set -euo pipefail

program=$1
caption='Расчет Plorex'

source "$(dirname "$0")/../session_lib.sh"

start_x_server
start_program "$program"
# Every size, 256 among them. The property holds some 360 KB, and xprop
# reads only the first part of a property unless told its length: without
# -len it shows the sizes up to 128 only.
expected='16 24 32 48 64 128 256'
icon_sizes() { xprop -len 1000000 -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' '; }
has_icons() {
    [[ $(xprop -len 1000000 -id "$window" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]*\) x \1):.*/\1/p' |
        sort -n | tr '\n' ' ') == "$expected " ]]
}
wait_until 10 has_icons || fail "icon sizes: $(icon_sizes)"
ok "the window offers its icon at $expected pixels"
kill -TERM "$pid"
expect_clean_exit "SIGTERM"

# Started minimized, the window shows no frame, and its task-bar entry needs
# the icon all the same.
start_window_manager
start_program "$program" --minimized
wait_until 10 is_iconic || fail "not iconic: $(xprop -id "$window" WM_STATE)"
wait_until 10 has_icons || fail "minimized: icon sizes: $(icon_sizes)"
ok "the minimized window offers its icon at $expected pixels"
kill -TERM "$pid"
expect_clean_exit "SIGTERM"
