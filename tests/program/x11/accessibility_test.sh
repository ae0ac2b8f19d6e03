#!/bin/bash
# Reads the real program through the accessibility bus, as a screen reader
# does (AT-SPI with pyatspi), in an X session with its own D-Bus session.
# Usage: accessibility_test.sh PROGRAM
set -euo pipefail

program=$1
caption='Расчет Plorex'
here=$(dirname "$(readlink -f "$0")")

source "$here/../session_lib.sh"

start_session_bus
start_accessibility_bus

start_x_server
# The reader listens first: the program asks at its start who listens for
# which events, and learns of later listeners only some time after.
/usr/bin/python3 "$here/../accessibility_test.py" "$(basename "$program")" \
    --listening "$work/listening" &
reader=$!
pids+=("$reader")
wait_until 30 test -e "$work/listening" || fail "the reader did not start"
start_program "$program"
wait_until 5 bash -c "[[ \$(xdotool getwindowfocus) == $window ]]" || fail "the window did not take the focus"
wait "$reader" || fail "accessibility checks"
kill -TERM "$pid"
expect_clean_exit "SIGTERM"
