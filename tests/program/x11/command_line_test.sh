#!/bin/bash
# With a display at hand the command line means what it means without one:
# a typo, a stray argument, -h or -v is answered on the terminal and never
# opens a window or connects to the display (the X server's audit log names
# every client that connects), while the window's own options, shortened
# too, and the toolkit's still start the window as they ask.
# Usage: command_line_test.sh PROGRAM
set -euo pipefail

program=$1
name=$(basename "$program")
caption='Расчет Plorex'
# The messages in English, whatever the caller's language.
export LC_ALL=C.UTF-8
unset LANGUAGE

source "$(dirname "$0")/../session_lib.sh"

x_server_audit=1 start_x_server
start_window_manager

# answered EXIT_CODE OUTPUT_PATTERN ARGUMENT...: the program ends by itself
# with that exit code, the pattern matching its first line of output (stdout
# and stderr together), with no window and no connection to the display.
answered() {
    local code=$1 pattern=$2
    shift 2
    "$program" "$@" >"$work/out" 2>&1 &
    local started=$!
    if ! wait_until "$patience" bash -c "! kill -0 $started"; then
        kill "$started"
        fail "$*: still running after $patience s: $(xdotool search --name "^$caption\$" || true)"
    fi
    local got=0
    wait "$started" || got=$?
    [[ $got -eq $code ]] || fail "$*: exit code $got, not $code: $(head -n 3 "$work/out")"
    [[ $(head -n 1 "$work/out") =~ $pattern ]] || fail "$*: printed $(head -n 3 "$work/out")"
    [[ $(cat "$work/xvfb.log") != *"pid=$started )"* ]] ||
        fail "$*: connected to the display: $(grep -F "pid=$started )" "$work/xvfb.log")"
    ok "$*: exit $code, $(head -n 1 "$work/out"), no connection to $DISPLAY"
}

try_help="; see '$name --help'\$"
answered 2 "^$name: unknown option '--prnt'$try_help" --prnt
answered 2 "^$name: unknown option '--frobnicate'$try_help" --frobnicate
answered 2 "^$name: unknown option '--Print'$try_help" --Print
answered 2 "^$name: option '--m' is ambiguous" --m
answered 2 "^$name: unexpected argument 'x'" -- x
answered 2 "^$name: unexpected argument 'notes.txt'" --maximized notes.txt
answered 2 "^$name: option '-display' needs a value" -display
answered 2 "^$name: option '-platform' is the window's" -platform xcb --print
# Echoed quoted for the terminal: a C1 control (CSI), a byte that is no UTF-8.
answered 2 "^$name: no group '\\\\xC2\\\\x9B31m\\\\xFF'" --group $'\xc2\x9b31m\xff'
for help in -h -? --help --he; do
    answered 0 "^Usage: $name " "$help"
done
for version in -v -V --version --vers; do
    answered 0 "^plorex [0-9.]+$" "$version"
done
answered 0 "^Группа №3   70$" --gr 3
answered 0 "^\[$" --form json

# The window's command lines: the toolkit connects, the window shows.
start_program "$program" --max
wait_until "$patience" has_state _NET_WM_STATE_MAXIMIZED_VERT ||
    fail "--max: not maximised: $(net_state)"
[[ $(cat "$work/xvfb.log") == *"pid=$pid )"* ]] || fail "--max: no connection in the audit log"
ok "--max starts the window maximised (and the audit log sees its connection)"
kill -TERM "$pid"
expect_clean_exit "--max, SIGTERM"

start_program "$program" --
ok "-- alone starts the window"
kill -TERM "$pid"
expect_clean_exit "--, SIGTERM"

# The toolkit's -display names the display where DISPLAY names none, and
# -qwindowtitle takes the next argument whatever it is for the title.
display=$DISPLAY
caption=--print start_program env -u DISPLAY "$program" -display "$display" -reverse -qwindowtitle --print
ok "-display, -reverse and -qwindowtitle with its value go to the toolkit"
kill -TERM "$pid"
expect_clean_exit "-display, SIGTERM"
