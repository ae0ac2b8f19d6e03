#!/bin/bash
# Broken session managers: one that never answers the registration, one
# that sends half a message, garbage, a message of 100 KiB or an error, one that floods the program
# with requests to save and stops reading, one that floods it and reads on
# (whose library then reports errors). The window comes at once and answers
# keys while each goes on and after; the program leaves the session manager
# aside with one line on stderr, goes idle, and ends with exit code 0 when
# closed.
# Usage: session_manager_hostile_test.sh PROGRAM SESSION_MANAGER
set -euo pipefail

program=$1
session_manager=$2
caption='Расчет Plorex'

source "$(dirname "$0")/../session_lib.sh"

start_accessible_session
export ICEAUTHORITY="$work/iceauthority"

# Each case: the session manager's mode, what it notes once it has done its
# worst, and what the line on stderr says (empty: any one line or none).
cases=(
    "never-register|ignored|did not answer within 5 seconds"
    "partial|sent|sent a message that cannot be read"
    "garbage|sent|sent a message that cannot be read"
    "long|sent|sent a message that cannot be read"
    "ice-error|sent|reported an error"
    "flood|sent|does not take the program's answers"
    "flood-read|sent|"
)
group=2
for case in "${cases[@]}"; do
    IFS='|' read -r mode note expected <<<"$case"
    sm_dir=$(mktemp -d "$work/sm.XXXX")
    start_session_manager "$session_manager" "$sm_dir" "$mode"
    : >"$work/program.log"
    SESSION_MANAGER=$(cat "$sm_dir/address") start_program "$program"
    wait_until "$patience" grep -qx "$note" "$sm_dir/notes" ||
        fail "$mode: the session manager did not get so far: $(cat "$sm_dir/notes")"
    # During: the session manager keeps the connection open.
    for keys in "ctrl+a $group" "Up"; do
        # shellcheck disable=SC2086 # the keys are words
        xdotool key --clearmodifiers $keys
        [[ $keys == Up ]] && group=$((group + 1))
        wait_until "$patience" a11y_shows "spin=$group" "$(expected_label "$group")" ||
            fail "$mode: the window does not answer: $(a11y_probe 2>&1 || true) $(cat "$work/program.log")"
    done
    if [[ -n $expected ]]; then
        wait_until "$patience" grep -qF "$expected" "$work/program.log" ||
            fail "$mode: stderr does not say \"$expected\": $(cat "$work/program.log")"
    fi
    wait_until "$patience" is_idle || fail "$mode: the program keeps a CPU busy"
    kill -0 "$pid" 2>/dev/null || fail "$mode: the program ended: $(cat "$work/program.log")"
    ok "$mode: the window answers keys, and the program is idle"
    xdotool key --clearmodifiers alt+c
    expect_clean_exit "$mode: Alt+C"
    [[ $(wc -l <"$work/program.log") -le 1 ]] ||
        fail "$mode: more than one line on stderr: $(cat "$work/program.log")"
    ok "$mode: stderr: $(cat "$work/program.log")"
    kill "$sm_pid" 2>/dev/null || true
    wait "$sm_pid" 2>/dev/null || true
    group=$((group % 4 + 2))
done
