#!/bin/bash
# Pastes from clipboard owners that answer wrongly: with a property of
# another type or format than the text asked for (INTEGER, ATOM, text in 16
# or 32 bits), or in pieces (INCR) whose type changes on the way, which pastes
# nothing; with pieces without end (INCR), which
# the program gives up once the paste passes 4 MiB, or once it has gone on for
# ten seconds however often the pieces come. The window answers keys during
# and after each, and a paste of the right kind still pastes.
# Usage: hostile_clipboard_test.sh PROGRAM HOSTILE_CLIPBOARD_OWNER
set -euo pipefail

program=$1
owner=$2
caption='Расчет Plorex'

source "$(dirname "$0")/../session_lib.sh"

start_accessible_session
start_program "$program"
expect_started_window

owner_pid=""
# Starts the owner with the given arguments, in place of the last one.
start_owner() {
    [[ -z $owner_pid ]] || { kill "$owner_pid" && wait "$owner_pid" 2>/dev/null || true; }
    start_clipboard_owner "the owner" "$owner" "$@"
}

# Presses keys and waits for the spin box to show group $2.
expect_group_after() { expect_after "$1" "$3" "spin=$2" "$(expected_label "$2")"; }

# Each case: the answer's type, format and bytes (hex), then the group typed
# after the paste. "2" is 32 in hex: as text it would be group 2.
answers=(
    "INTEGER 32 04000000 3"
    "ATOM 32 1f000000 4"
    "UTF8_STRING 32 32000000 5"
    "UTF8_STRING 16 3200 6"
    "STRING 32 32000000 3"
    "C_STRING 8 32 4"
)
for answer in "${answers[@]}"; do
    read -r type format bytes group <<<"$answer"
    start_owner answer "$type" "$format" "$bytes"
    expect_group_after "an answer of type $type in $format bits" "$group" "ctrl+a ctrl+v $group"
    grep -q '^request' "$work/owner.log" || fail "$type $format: the program never asked the owner"
    ok "an answer of type $type in $format bits pastes nothing"
done
# A text in pieces whose type changes on the way (the text asked for, then
# STRING): nothing pasted.
start_owner mixed
expect_group_after "a text whose type changes on the way" 5 "ctrl+a ctrl+v 5"
grep -q '^request' "$work/owner.log" || fail "mixed: the program never asked the owner"
ok "a text in pieces whose type changes on the way pastes nothing"
# The same owner with the text asked for: it pastes.
start_owner answer UTF8_STRING 8 32
expect_group_after "an answer of type UTF8_STRING in 8 bits" 2 "ctrl+a ctrl+v"
ok "an answer of type UTF8_STRING in 8 bits pastes"

# Prints the bytes the owner had sent when the program gave the paste up.
bytes_when_gone() { sed -n 's/^gone //p' "$work/owner.log"; }
cap=$((4 * 1024 * 1024))
piece=$((64 * 1024))

# As fast as the program takes them: given up at the size cap.
start_owner endless 0
expect_group_after "keys during an endless paste" 5 "ctrl+a ctrl+v ctrl+a 5"
wait_until "$patience" grep -q '^gone' "$work/owner.log" ||
    fail "an endless paste was never given up: $(tail -n 3 "$work/owner.log")"
sent=$(bytes_when_gone)
# The piece that passes the cap is read and refused, and its deletion asks
# the owner for one more before the window goes.
((sent <= cap + 2 * piece)) || fail "the program took $sent bytes of an endless paste"
# Each piece up to the cap taken: a text of less than 4 MiB pastes.
((sent > cap)) || fail "an endless paste given up after $sent bytes, before it passed $cap"
expect_group_after "keys after an endless paste" 6 "ctrl+a 6"
ok "an endless paste given up after $sent bytes"

# One piece every half second, well within the two seconds' silence allowed:
# given up at the time limit, long before the size cap.
start_owner endless 500
expect_group_after "keys during a slow endless paste" 3 "ctrl+a ctrl+v ctrl+a 3"
wait_until "$patience" grep -q '^gone' "$work/owner.log" ||
    fail "a slow endless paste was never given up: $(tail -n 3 "$work/owner.log")"
sent=$(bytes_when_gone)
# A piece each half second for ten seconds is some 1.3 MB; a machine under
# load sends fewer. A paste that went on twice as long would pass half the cap.
((sent < cap / 2)) || fail "the slow paste went on to $sent bytes"
expect_group_after "keys after a slow endless paste" 4 "ctrl+a 4"
ok "a slow endless paste given up after $sent bytes"

kill -0 "$pid" 2>/dev/null || fail "the program ended"
xdotool key --clearmodifiers alt+c
expect_clean_exit "Alt+C"
[[ ! -s $work/program.log ]] || fail "the program wrote to stderr: $(cat "$work/program.log")"
