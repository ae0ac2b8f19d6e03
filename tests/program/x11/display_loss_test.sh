#!/bin/bash
# The X server goes away under the running program (the session ends, an
# `ssh -X` drops): the program says so in one line on stderr and exits with
# code 1, without a crash or a core dump.
# Usage: display_loss_test.sh PROGRAM
set -euo pipefail

program=$1
caption='Расчет Plorex'

source "$(dirname "$0")/../session_lib.sh"

# Ends the X server of this test with the given signal while the program
# runs in the given language, and checks how the program ends and that its
# line reads the given text.
check_display_loss() {
    local what=$1 signal=$2 language=$3 expected=$4
    : >"$work/program.log"
    start_program env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG="$language" "$program"
    kill "-$signal" "$x_server_pid"
    wait "$x_server_pid" 2>/dev/null || true
    wait_until 10 bash -c "! kill -0 $pid" || fail "$what: the program is still running"
    local code=0
    wait "$pid" || code=$?
    [[ $code -eq 1 ]] || fail "$what: exit code $code (128 and above is a signal):
$(cat "$work/program.log")"
    if [[ $(wc -l <"$work/program.log") -ne 1 ]] ||
        ! grep -Fq "$expected" "$work/program.log"; then
        fail "$what: stderr is not one line naming the lost display:
$(cat "$work/program.log")"
    fi
    ok "$what: exit code 1 and one line: $(cat "$work/program.log")"
}

start_x_server
x_server_pid=${pids[-1]}
check_display_loss "X server killed, no window manager" KILL C.UTF-8 \
    "the connection to the display \"$DISPLAY\" was lost"

start_x_server
x_server_pid=${pids[-1]}
start_window_manager

# While it watches the connection, the toolkit's own messages still reach
# stderr: with its screen and event logs on, the screens it found at its start
# (held back until the start is through) and each key the window gets.
key_presses() { grep -c 'XCB_KEY_PRESS' "$work/program.log" || true; }
pressed_twice() { (($(key_presses) >= 2)); }
: >"$work/program.log"
QT_LOGGING_RULES="qt.qpa.screen=true;qt.qpa.events=true" start_program "$program"
wait_until 10 is_active || fail "the window is not active"
grep -q '^qt.qpa.screen: adding QXcbScreen' "$work/program.log" ||
    fail "no start-up line on stderr: $(head -n 5 "$work/program.log")"
xdotool key --clearmodifiers Up Up
wait_until 10 pressed_twice ||
    fail "two keys, $(key_presses) key presses on stderr: $(tail -n 5 "$work/program.log")"
kill -TERM "$pid"
expect_clean_exit "SIGTERM"
ok "the toolkit's messages reach stderr: the screen found at the start, $(key_presses) key presses for two keys"

check_display_loss "X server ended with openbox running" TERM C.UTF-8 \
    "the connection to the display \"$DISPLAY\" was lost"

rm "$work/display"
start_x_server
x_server_pid=${pids[-1]}
check_display_loss "X server killed, in Russian" KILL ru_RU.UTF-8 \
    "соединение с дисплеем «$DISPLAY» потеряно"
