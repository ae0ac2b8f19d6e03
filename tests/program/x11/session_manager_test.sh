#!/bin/bash
# The user logs off: a session manager (XSMP) asks the program to save itself
# and then to die. The program answers without asking anything, does not ask
# to be started again at the next log-in (it keeps no state), and ends with
# exit code 0.
# Usage: session_manager_test.sh PROGRAM SESSION_MANAGER
set -euo pipefail

program=$1
session_manager=$2
caption='Расчет Plorex'

source "$(dirname "$0")/../session_lib.sh"

start_x_server
start_window_manager

sm_dir="$work/sm"
mkdir "$sm_dir"
start_session_manager "$session_manager" "$sm_dir"
SESSION_MANAGER=$(cat "$sm_dir/address")
export SESSION_MANAGER
export ICEAUTHORITY="$work/iceauthority"

start_program "$program"
wait_until 10 grep -qx registered "$sm_dir/notes" ||
    fail "the program did not register with the session manager: $(cat "$sm_dir/notes")"
ok "the program registers with the session manager"

touch "$sm_dir/logoff"
expect_clean_exit "log-off"
wait_until 10 bash -c "! kill -0 $sm_pid" || fail "the session manager did not see the program go"
wait "$sm_pid" || fail "the log-off did not complete: $(cat "$sm_dir/notes")"
# Its listening socket goes with it, out of the shared folder.
[[ ! -e $(ice_socket "$SESSION_MANAGER") ]] || fail "the session manager left its socket $SESSION_MANAGER"
notes=$(cat "$sm_dir/notes")
grep -qx "save-yourself-done success" <<<"$notes" || fail "no successful save: $notes"
! grep -q "interact-request" <<<"$notes" || fail "the program asked to interact: $notes"
grep -qx "die sent" <<<"$notes" || fail "no die: $notes"
# The last restart style hint the program sent: 3 is SmRestartNever.
hint=$(sed -n 's/^restart-style-hint //p' <<<"$notes" | tail -n 1)
[[ $hint == 3 ]] || fail "restart style hint \"$hint\", not 3 (never restart): $notes"
ok "saved without interaction, asked never to be restarted"
[[ ! -s $work/program.log ]] || fail "the program wrote to stderr: $(cat "$work/program.log")"
