#!/bin/bash
# The session manager goes away while the program runs: it crashes (killed)
# or drops the connection. The window stays and answers, the program goes
# idle and says so in one line on stderr at most, and every close route
# still ends it with exit code 0.
# Usage: session_manager_lost_test.sh PROGRAM SESSION_MANAGER
set -euo pipefail

program=$1
session_manager=$2
caption='Расчет Plorex'

source "$(dirname "$0")/../session_lib.sh"

start_accessible_session
export ICEAUTHORITY="$work/iceauthority"

# Starts a session manager of its own and the program registered with it;
# sets $sm_dir, $sm_pid and $sm_address.
start_with_session_manager() {
    sm_dir=$(mktemp -d "$work/sm.XXXX")
    start_session_manager "$session_manager" "$sm_dir"
    : >"$work/program.log"
    sm_address=$(cat "$sm_dir/address")
    SESSION_MANAGER=$sm_address start_program "$program"
    wait_until "$patience" grep -qx registered "$sm_dir/notes" ||
        fail "the program did not register: $(cat "$sm_dir/notes")"
}

lose_session_manager() {
    case $1 in
        killed)
            # A crash leaves its listening socket in the shared folder:
            # removed here, as a desktop's next start would.
            kill -KILL "$sm_pid"
            wait "$sm_pid" 2>/dev/null || true
            rm -f "$(ice_socket "$sm_address")"
            ;;
        dropped)
            touch "$sm_dir/drop"
            wait_until "$patience" grep -qx dropped "$sm_dir/notes" ||
                fail "the session manager did not drop the connection: $(cat "$sm_dir/notes")"
            wait "$sm_pid" 2>/dev/null || true
            [[ ! -e $(ice_socket "$sm_address") ]] || fail "the session manager left its socket $sm_address"
            ;;
    esac
}

close_by() {
    case $1 in
        alt+c | alt+F4) xdotool key --clearmodifiers "$1" ;;
        wmctrl) wmctrl -i -c "$window" ;;
        SIGTERM) kill -TERM "$pid" ;;
    esac
}

# Each case: how the session manager goes, then how the window is closed.
cases=(
    "killed alt+c"
    "dropped alt+F4"
    "killed SIGTERM"
    "dropped wmctrl"
)
for case in "${cases[@]}"; do
    read -r loss route <<<"$case"
    start_with_session_manager
    wait_until "$patience" is_active || fail "$case: the window is not active"
    lose_session_manager "$loss"
    # The program goes on: a key still recalculates.
    xdotool type 3
    wait_until "$patience" a11y_shows "spin=3" "$(expected_label 3)" ||
        fail "$case: the window does not answer: $(a11y_probe 2>&1) $(cat "$work/program.log")"
    kill -0 "$pid" 2>/dev/null || fail "$case: the program ended: $(cat "$work/program.log")"
    # Nothing is left to watch: the program goes idle.
    wait_until "$patience" is_idle || fail "$case: the program keeps a CPU busy"
    ok "session manager $loss: the window stays and answers, and the program is idle"
    close_by "$route"
    expect_clean_exit "$case: $route"
    [[ $(wc -l <"$work/program.log") -le 1 ]] ||
        fail "$case: more than one line on stderr: $(cat "$work/program.log")"
    ok "$case: stderr: $(cat "$work/program.log")"
done
