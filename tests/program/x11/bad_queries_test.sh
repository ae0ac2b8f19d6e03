#!/bin/bash
# A screen reader asks the real program for what is not there, through the
# accessibility bus (the table's cells, the spin box's text far past its end),
# and sets the spin box to numbers outside its range:
# every question gets an answer, every value a group, and the program goes
# on and ends with exit code 0.
# Usage: bad_queries_test.sh PROGRAM
set -euo pipefail

program=$1
caption='Расчет Plorex'
here=$(dirname "$(readlink -f "$0")")

source "$here/../session_lib.sh"

start_accessible_session
start_program "$program"
wait_until "$patience" a11y_shows "spin=1" || fail "the window does not show group 1 on the bus"

/usr/bin/python3 "$here/../bad_queries.py" "$pid" || fail "questions the program could not answer"
kill -0 "$pid" 2>/dev/null || fail "the program died: $(cat "$work/program.log")"
facts=$(a11y_probe) || fail "the program no longer answers on the bus"
[[ $facts == *"label="*"spin="* ]] || fail "the window is not all on the bus: $facts"
ok "the program still answers on the bus"
expect_after "the window answers keys" "ctrl+a 5" "spin=5" "$(expected_label 5)"
kill -TERM "$pid"
expect_clean_exit "SIGTERM"
