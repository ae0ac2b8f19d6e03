#!/bin/bash
# Another X client destroys the program's window (`xdotool windowclose`, a
# tool or a window manager that kills windows): the window going away is a
# close, and the program ends with exit code 0 and nothing on stderr, with
# or without a window manager.
# Usage: window_destroyed_test.sh PROGRAM
set -euo pipefail

program=$1
caption='Расчет Plorex'

source "$(dirname "$0")/../session_lib.sh"

check_window_destroyed() {
    local what=$1
    : >"$work/program.log"
    start_program "$program"
    xdotool windowclose "$window"
    expect_clean_exit "$what"
    [[ ! -s $work/program.log ]] || fail "$what: the program wrote to stderr: $(cat "$work/program.log")"
}

start_x_server
check_window_destroyed "the window destroyed, no window manager"
start_window_manager
check_window_destroyed "the window destroyed under openbox"
