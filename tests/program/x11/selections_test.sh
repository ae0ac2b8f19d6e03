#!/bin/bash
# Pastes from owners of the older kind and from the primary selection, with
# real keys, read back through the accessibility bus: an owner that offers
# its text as STRING alone (Latin-1) and refuses UTF-8, xclip serving Latin-1
# bytes typed STRING for any type asked, Ctrl+Shift+Insert, which pastes the
# primary selection (the text last selected anywhere), not the clipboard, and
# an owner that answers long after the program gave the paste up.
# Usage: selections_test.sh PROGRAM LATIN1_CLIPBOARD_OWNER
set -euo pipefail

program=$1
latin1_owner=$2
caption='Расчет Plorex'

source "$(dirname "$0")/../session_lib.sh"

# Starts the Latin-1 owner of selection $1 with the text $2 (bytes as given),
# answering $3 seconds late if given.
latin1_owns() {
    start_clipboard_owner "the Latin-1 owner" "$latin1_owner" "$@"
}

start_accessible_session
start_program "$program"
expect_started_window "focus=spin-button"

# "café" in Latin-1: é is the one byte E9.
cafe=$(printf 'caf\351')
latin1_owns CLIPBOARD "$cafe"
# The grid's first value cell, its editor open with its text selected.
expect_after "Ctrl+V from an owner of STRING alone, in a cell editor" "Tab Tab F2 ctrl+v Return" \
    "cell.1.1=café"
grep -qx "request STRING" "$work/owner.log" || fail "the program never asked for STRING: $(cat "$work/owner.log")"

# xclip told the type answers every request with its bytes, typed STRING.
printf 'na\357ve' | xclip -i -selection clipboard -t STRING >/dev/null 2>&1
wait_until "$patience" bash -c '[[ $(timeout 5 xclip -o -selection clipboard -t TARGETS) == *STRING* ]]' ||
    fail "xclip did not take the clipboard"
expect_after "Ctrl+V from xclip serving STRING, in a cell editor" "F2 ctrl+v Return" "cell.1.1=naïve"

# The primary selection and the clipboard hold different groups; the spin
# box emptied first, so that nothing is selected in it (a selection of the
# program's own would take the primary selection back).
printf 5 | xclip -i -selection clipboard >/dev/null 2>&1
wait_until "$patience" bash -c '[[ $(timeout 5 xclip -o -selection clipboard) == 5 ]]' ||
    fail "xclip did not take the clipboard"
expect_after "back in the spin box, emptied" "shift+Tab shift+Tab End BackSpace" "focus=spin-button" "spin="
latin1_owns PRIMARY 2
expect_after "Ctrl+Shift+Insert pastes the primary selection" "ctrl+shift+Insert" "spin=2" "$(expected_label 2)"
expect_after "Shift+Insert pastes the clipboard" "BackSpace shift+Insert" "spin=5" "$(expected_label 5)"
# Delete takes the character after the cursor (on X the key types DEL).
expect_after "Home, Delete, then 6" "Home Delete 6" "spin=6" "$(expected_label 6)"

# An owner that answers 10 seconds late: the program gave the paste up after
# 2 seconds, and the late answer pastes nothing. The answer reaches the
# program before the key pressed after it, so once the key shows, the
# answer has come and gone.
latin1_owns CLIPBOARD 4 10
xdotool key --clearmodifiers ctrl+a ctrl+v
wait_until "$patience" grep -qx "answered UTF8_STRING" "$work/owner.log" ||
    fail "the slow owner did not answer: $(cat "$work/owner.log")"
expect_after "a paste given up: a digit after the owner answered late" "3" "spin=3" "$(expected_label 3)"

# The longest text the spin box lays out, 10,000 characters, is read whole
# through the accessibility bus.
printf '%010000d' 4 >"$work/long"
xclip -i -selection clipboard "$work/long" >/dev/null 2>&1
wait_until "$patience" bash -c 'timeout 5 xclip -o -selection clipboard | cmp -s - "$0"' "$work/long" ||
    fail "xclip did not take the clipboard"
xdotool key --clearmodifiers ctrl+a ctrl+v
wait_until "$patience" a11y_shows "spin=$(cat "$work/long")" "$(expected_label 4)" ||
    fail "10,000 characters pasted: the bus reads $(a11y_probe 2>&1 | sed -n 's/^spin=//p' | tr -d '\n' | wc -c)"
ok "10,000 characters pasted are read whole through the accessibility bus"

kill -TERM "$pid"
expect_clean_exit "SIGTERM"
