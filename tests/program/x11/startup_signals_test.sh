#!/bin/bash
# A quit signal (SIGTERM, SIGHUP, SIGINT) that comes while the program is
# still connecting to its display ends it with exit code 0, and no window
# appears. A relay between the program and Xvfb holds the connection's
# set-up back while the signal is sent, so the moment is certain.
# Usage: startup_signals_test.sh PROGRAM
set -euo pipefail

program=$1
caption='Расчет Plorex'

source "$(dirname "$0")/../session_lib.sh"

start_x_server
server_socket=/tmp/.X11-unix/X${DISPLAY#:}

# Starts the relay in front of the X server; sets $relay_dir and $relay_display.
start_relay() {
    relay_dir="$work/relay-$1"
    mkdir "$relay_dir"
    "$(dirname "$0")/handshake_relay.py" "$server_socket" "$relay_dir" 2>"$relay_dir/log" &
    pids+=($!)
    wait_until 10 test -s "$relay_dir/display" || fail "the relay did not start: $(cat "$relay_dir/log")"
    relay_display=$(cat "$relay_dir/display")
}

for signal in TERM HUP INT; do
    start_relay "$signal"
    DISPLAY=$relay_display "$program" 2>>"$work/program.log" &
    pid=$!
    pids+=("$pid")
    wait_until 10 test -e "$relay_dir/held" || fail "SIG$signal: the program did not connect to the relay"
    kill "-$signal" "$pid"
    wait_until 10 bash -c "! kill -0 $pid" || fail "SIG$signal during the connection: the program is still running"
    code=0
    wait "$pid" || code=$?
    [[ $code -eq 0 ]] || fail "SIG$signal during the connection: exit code $code (128 and above is a signal)"
    [[ -z $(xdotool search --name "^$caption\$" 2>/dev/null) ]] || fail "SIG$signal: a window appeared"
    ok "SIG$signal while the program connects: exit code 0, no window"
done

# Released, the relay carries a whole session: the program starts through it.
# The relay carries bytes, not file descriptors, so the toolkit must not share
# memory with the X server.
start_relay release
touch "$relay_dir/release"
DISPLAY=$relay_display QT_XCB_NO_MITSHM=1 start_program "$program"
kill -TERM "$pid"
expect_clean_exit "SIGTERM through the relay, once started"
