#!/bin/bash
# Started with standard input, output or error closed (`2>&-`, as a desktop
# or a careless script may start it): the program opens the null device on
# each of them before anything else takes their numbers, so that what it
# writes on stderr goes nowhere instead of into a socket of its own. The
# message here is the one about an unreachable session manager, written
# during the start; the window stays, answers keys, and ends with exit code 0
# when closed.
# Usage: closed_streams_test.sh PROGRAM
set -euo pipefail

program=$1
caption='Расчет Plorex'

source "$(dirname "$0")/../session_lib.sh"

start_accessible_session
export ICEAUTHORITY="$work/iceauthority"

# Each case: the redirections that close descriptors for the program, then
# the descriptors they close.
cases=("2>&-:2" "<&- >&- 2>&-:0 1 2" "<&-:0" ">&-:1")
for case in "${cases[@]}"; do
    closed=${case%%:*}
    # exec keeps the shell's process id, which start_program notes.
    SESSION_MANAGER="local/$(hostname):$work/nothing.socket" \
        start_program bash -c "exec \"\$0\" $closed" "$program"
    wait_until "$patience" is_active || fail "$closed: the window is not active"
    for descriptor in ${case#*:}; do
        target=$(readlink "/proc/$pid/fd/$descriptor") || fail "$closed: no descriptor $descriptor"
        [[ $target == /dev/null ]] || fail "$closed: descriptor $descriptor is $target, not /dev/null"
    done
    # The message was written by now; the window goes on.
    for group in 3 4; do
        expect_after "$closed: Ctrl+A, $group" "ctrl+a $group" "spin=$group" "$(expected_label "$group")"
    done
    kill -0 "$pid" 2>/dev/null || fail "$closed: the program ended"
    ok "$closed: 0, 1 and 2 open, the window stays and answers keys"
    xdotool key --clearmodifiers alt+c
    expect_clean_exit "$closed: Alt+C"
done
