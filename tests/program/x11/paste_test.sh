#!/bin/bash
# Pastes into the spin box and into a cell editor of the real program while
# another client owns the clipboard. One that never answers (a hung program)
# leaves the text as it was, and the window goes on answering keys and the
# accessibility bus meanwhile; the toolkit alone would stop the window for
# many seconds and then paste an empty text. xclip as the owner pastes as
# ever, a text too long for one transfer too.
# Usage: paste_test.sh PROGRAM SILENT_CLIPBOARD_OWNER
set -euo pipefail

program=$1
silent_owner=$2
caption='Расчет Plorex'

source "$(dirname "$0")/../session_lib.sh"

# Longer than a stopped window can hide: the toolkit would wait 5 seconds
# for each of its requests; ample for one key and one look at the bus.
bound=8

# Presses keys, then expects the window to show every "name=value" after
# them within $bound seconds: the keys after a paste are taken as soon as
# the window is free again, so a window that stops shows them late.
expect_within_bound() {
    local what=$1 keys=$2
    shift 2
    local start=$SECONDS
    # shellcheck disable=SC2086 # the keys are words
    xdotool key --clearmodifiers $keys
    wait_until "$patience" a11y_shows "$@" ||
        fail "$what: the window does not show $*: $(a11y_probe 2>&1 || true)"
    local took=$((SECONDS - start))
    ((took <= bound)) || fail "$what: the window took ${took} s to answer"
    ok "$what: shows $* after ${took} s"
}

# Puts the text in file $1 on the clipboard through xclip and waits until
# xclip serves it.
xclip_owns() {
    xclip -i -selection clipboard "$1" >/dev/null 2>&1
    wait_until "$patience" bash -c 'timeout 5 xclip -o -selection clipboard | cmp -s - "$0"' "$1" ||
        fail "xclip did not take the clipboard"
}

cell_texts() {
    local texts row=1 text
    mapfile -t texts < <(expected_texts "$1")
    for text in "${texts[@]}"; do
        echo "cell.$row.1=$text"
        row=$((row + 1))
    done
}

start_accessible_session
start_program "$program"
expect_started_window

start_clipboard_owner "the silent owner" "$silent_owner"

# The focus starts in the spin box with its text selected: the paste brings
# nothing and 3 replaces the 1.
expect_within_bound "Ctrl+V in the spin box, then 3" "ctrl+v 3" "spin=3" "$(expected_label 3)"
grep -q '^request' "$work/owner.log" || fail "the program never asked the silent owner"
expect_within_bound "Shift+Insert in the spin box, then 4" "BackSpace shift+Insert 4" "spin=4" "$(expected_label 4)"
# The context menu offers Paste only when the clipboard has a text: it asks
# too. Without an answer no menu comes, and the keys go on to the box.
expect_within_bound "the spin box's context menu, then 5" "Menu 5" "spin=45"
expect_within_bound "Backspace after the menu" "BackSpace" "spin=4" "$(expected_label 4)"

# The grid's first value cell, its editor open with its text selected: the
# failed paste keeps the text, and Enter puts it back into the cell.
mapfile -t four < <(cell_texts 4)
expect_within_bound "Ctrl+V in a cell editor, then Enter" "Tab Tab F2 ctrl+v Return" "${four[0]}" \
    "spin=4"
expect_within_bound "a typed text after the failed paste" "F2 ctrl+v 7 Return" "cell.1.1=7"
expect_within_bound "the cell editor's context menu, then 8" "F2 Menu 8 Return" "cell.1.1=8"

# A client that answers: xclip.
printf 5 >"$work/five"
xclip_owns "$work/five"
expect_within_bound "Ctrl+V from xclip in a cell editor" "F2 ctrl+v Return" "cell.1.1=5"
expect_within_bound "Ctrl+V from xclip in the spin box" "shift+Tab shift+Tab ctrl+v" "spin=5" "$(expected_label 5)"
# The context menu comes once xclip has answered, and its Paste pastes.
popup_shown() { (($(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l) > 1)); }
xdotool key --clearmodifiers Menu
wait_until "$patience" popup_shown || fail "the spin box's context menu did not come"
expect_within_bound "the context menu's Paste from xclip" "p" "spin=55"
# More than xclip sends at once (a megabyte): it hands the text over in pieces.
printf '%01500000d' 2 >"$work/long"
xclip_owns "$work/long"
expect_within_bound "a long paste from xclip in the spin box" "ctrl+a ctrl+v" "$(expected_label 2)"
# Copied back whole.
xclip -i -selection clipboard /dev/null >/dev/null 2>&1
wait_until "$patience" bash -c 'out=$(timeout 5 xclip -o -selection clipboard) && [[ -z $out ]]' ||
    fail "xclip did not take the clipboard"
xdotool key --clearmodifiers ctrl+a ctrl+c
wait_until "$patience" bash -c 'timeout 5 xclip -o -selection clipboard | cmp -s - "$0"' "$work/long" ||
    fail "the spin box does not hold the long text whole"
ok "the spin box holds all $(stat -c %s "$work/long") characters: Ctrl+A, Ctrl+C copies them back"
# Select all and a digit: the group the digit names.
expect_within_bound "Ctrl+A, then 3 over the long text" "ctrl+a 3" "spin=3" "$(expected_label 3)"

kill -TERM "$pid"
expect_clean_exit "SIGTERM"
