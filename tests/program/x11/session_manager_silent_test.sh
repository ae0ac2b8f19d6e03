#!/bin/bash
# SESSION_MANAGER names a session manager that takes the connection and
# never answers (a hung one): the program opens its window at once, waits a
# few seconds for the session manager meanwhile, then says in one line on
# stderr that it goes on without session management, and ends with exit code
# 0 when closed. An unreachable or garbled SESSION_MANAGER gives one line of
# its own.
# Usage: session_manager_silent_test.sh PROGRAM
set -euo pipefail

program=$1
caption='Расчет Plorex'
here=$(dirname "$(readlink -f "$0")")

source "$here/../session_lib.sh"

export ICEAUTHORITY="$work/iceauthority"

start_x_server
start_window_manager

"$here/silent_listener.py" "$work/silent.socket" >"$work/listener.log" 2>&1 &
pids+=($!)
wait_until "$patience" test -S "$work/silent.socket" || fail "the listener did not start: $(cat "$work/listener.log")"

# Starts the program with SESSION_MANAGER=$2, waits for the line on stderr
# that says $3, closes the window and checks the exit code, and that the
# line is the last.
check_session_manager() {
    local what=$1 address=$2 expected=$3
    : >"$work/program.log"
    SESSION_MANAGER=$address start_program "$program"
    wait_until "$patience" is_active || fail "$what: the window is not active"
    wait_until "$patience" grep -qF "$expected" "$work/program.log" ||
        fail "$what: stderr does not say \"$expected\": $(cat "$work/program.log")"
    xdotool key --clearmodifiers alt+c
    expect_clean_exit "$what: Alt+C"
    local log
    log=$(cat "$work/program.log")
    [[ $(tail -n 1 <<<"$log") == *"$expected"* ]] || fail "$what: stderr does not end in \"$expected\": $log"
    ok "$what: stderr: $log"
}

check_session_manager "a session manager that never answers" \
    "local/$(hostname):$work/silent.socket" "did not answer within 5 seconds"
grep -qx accepted "$work/listener.log" || fail "the program never connected to the listener"
[[ $(wc -l <"$work/program.log") -eq 1 ]] || fail "more than one line: $(cat "$work/program.log")"
check_session_manager "an unreachable session manager" "local/$(hostname):$work/nothing.socket" \
    "cannot connect to the session manager"
[[ $(wc -l <"$work/program.log") -eq 1 ]] || fail "more than one line: $(cat "$work/program.log")"
# The ICE library itself prints one line on an address it cannot read.
check_session_manager "a garbled SESSION_MANAGER" "garbled" "cannot connect to the session manager"
