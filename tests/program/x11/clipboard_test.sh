#!/bin/bash
# Selects cells of the real program's grid with real keys, copies them and
# reads the clipboard from outside, in an X session.
# Usage: clipboard_test.sh PROGRAM
set -euo pipefail

program=$1
caption='Расчет Plorex'

source "$(dirname "$0")/../session_lib.sh"

clipboard() { timeout 5 xclip -o -selection clipboard; }
# Presses keys, then waits for the clipboard to hold the expected text.
expect_copied() {
    local what=$1 expected=$2
    shift 2
    # Forget the last copy: xclip serves the empty text until the program
    # takes the clipboard (and never holds this script's output open). It
    # takes the clipboard in the background; wait until it has.
    xclip -i -selection clipboard </dev/null >/dev/null 2>&1
    wait_until 10 bash -c 'out=$(timeout 5 xclip -o -selection clipboard) && [[ -z $out ]]' ||
        fail "$what: xclip did not take the clipboard"
    xdotool key --clearmodifiers "$@"
    wait_until 10 bash -c "[[ \$(timeout 5 xclip -o -selection clipboard) == \"\$0\" ]]" "$expected" ||
        fail "$what: the clipboard holds \"$(clipboard)\", not \"$expected\""
    ok "$what copies \"${expected//$'\n'/\\n}\""
}

start_x_server
start_window_manager
start_program "$program"
wait_until 5 is_active || fail "the window is not active"

# The focus starts in the spin box; two tabs reach the grid at tt1.
xdotool key --clearmodifiers Tab Tab
mapfile -t texts < <(expected_texts 1)
expect_copied "Ctrl+C on the current cell" "${texts[0]}" ctrl+c
expect_copied "Ctrl+Insert on a range of three" "$(printf '%s\n' "${texts[@]:0:3}")" \
    shift+Down shift+Down ctrl+Insert
expect_copied "Ctrl+C on one cell again" "${texts[2]}" Down Up ctrl+c
expect_copied "the context menu's \"Copy All\"" \
    "$(paste <(expected_row_labels) <(expected_texts 1))" Menu Down Down Return
expect_copied "the context menu's \"Copy\"" "$(printf '%s\n' "${texts[@]:1:2}")" shift+Up Menu Down Return
# Ctrl+A selects the value cells, not the fixed row and column.
expect_copied "Ctrl+A, then Ctrl+C" "$(printf '%s\n' "${texts[@]}")" ctrl+a ctrl+c
expect_copied "Ctrl+A, then \"Copy\"" "$(printf '%s\n' "${texts[@]}")" ctrl+a Menu Down Return
# In the cell editor the keys copy the edited text, as in any text field.
expect_copied "Ctrl+C in the cell editor" "45" Up F2 ctrl+a 4 5 shift+Home ctrl+c
xdotool key --clearmodifiers Escape

# Shift+Insert is the paste key, not a copy key: on the grid it leaves what
# another program copied where it is. The keys go in order, so once the
# context menu opened by the next key shows, Shift+Insert has been handled.
menu_is_open() {
    local windows
    windows=$(xdotool search --all --onlyvisible --pid "$pid" 2>/dev/null) || return 1
    (($(wc -l <<<"$windows") >= 2))
}
menu_is_closed() { ! menu_is_open; }
elsewhere="copied elsewhere"
printf '%s' "$elsewhere" | xclip -i -selection clipboard >/dev/null 2>&1
wait_until 10 bash -c "[[ \$(timeout 5 xclip -o -selection clipboard) == \"\$0\" ]]" "$elsewhere" ||
    fail "xclip did not take the clipboard"
xdotool key --clearmodifiers shift+Insert Menu
wait_until 10 menu_is_open || fail "Menu after Shift+Insert opened no context menu"
xdotool key --clearmodifiers Escape
wait_until 10 menu_is_closed || fail "Escape did not close the context menu"
[[ $(clipboard) == "$elsewhere" ]] || fail "Shift+Insert on the grid: the clipboard holds \"$(clipboard)\", not \"$elsewhere\""
ok "Shift+Insert on the grid leaves \"$elsewhere\" on the clipboard"
kill -TERM "$pid"
expect_clean_exit "SIGTERM"
