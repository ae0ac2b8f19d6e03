#!/bin/bash
# Reads the real program through the accessibility bus, as a screen reader
# does (AT-SPI with pyatspi), in an X session with its own D-Bus session.
# Usage: accessibility_test.sh PROGRAM
set -euo pipefail

program=$1
caption='Расчет Plorex'
here=$(dirname "$(readlink -f "$0")")

# A session bus of its own, so that the accessibility bus it starts is ours
# alone. The daemons it starts may outlive it for a moment: they write to a
# file, never to the caller's output, which the test runner waits on.
if [[ -z ${PLOREX_OWN_BUS:-} ]]; then
    log=$(mktemp)
    code=0
    PLOREX_OWN_BUS=1 dbus-run-session -- "$0" "$@" >"$log" 2>&1 || code=$?
    grep -v -e '^dbus-daemon\[' -e '^SpiRegistry daemon' "$log" || true
    rm -f "$log"
    exit "$code"
fi

source "$here/session_lib.sh"

start_x_server
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
start_program "$program"
wait_until 5 bash -c "[[ \$(xdotool getwindowfocus) == $window ]]" || fail "the window did not take the focus"
/usr/bin/python3 "$here/accessibility_test.py" "$(basename "$program")" || fail "accessibility checks"
kill -TERM "$pid"
expect_clean_exit "SIGTERM"
