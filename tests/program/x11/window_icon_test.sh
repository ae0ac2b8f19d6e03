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
# The toolkit puts every size up to 128 into the property (the 256-pixel one
# is left out there: the icon itself holds it for the platforms that ask).
expected='16 24 32 48 64 128'
has_icons() {
    [[ $(xprop -id "$window" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]*\) x \1):.*/\1/p' |
        sort -n | tr '\n' ' ') == "$expected " ]]
}
wait_until 10 has_icons ||
    fail "icon sizes: $(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')"
ok "the window offers its icon at $expected pixels"
kill -TERM "$pid"
expect_clean_exit "SIGTERM"
