#!/bin/bash
# Reads the real program through the accessibility bus, as a screen reader
# does (AT-SPI with pyatspi), in an X session with its own D-Bus session.
# Usage: accessibility_test.sh PROGRAM
set -euo pipefail

program=$1
caption='Расчет Plorex'
here=$(dirname "$(readlink -f "$0")")

source "$here/bus_lib.sh"
source "$here/session_lib.sh"

start_x_server
start_program "$program"
wait_until 5 bash -c "[[ \$(xdotool getwindowfocus) == $window ]]" || fail "the window did not take the focus"
/usr/bin/python3 "$here/accessibility_test.py" "$(basename "$program")" || fail "accessibility checks"
kill -TERM "$pid"
expect_clean_exit "SIGTERM"
