#!/bin/bash
# The text mode prints what the window shows: for every group, in a locale
# with "." and one with ",", the window read through the accessibility bus
# (spin box stepped with the Up key) against the text mode's output.
# Usage: text_beside_window_test.sh PROGRAM LOCALE_DIR
set -euo pipefail

program=$1
export LOCPATH=$2
caption='Расчет Plorex'

source "$(dirname "$0")/../session_lib.sh"

shown() { a11y_probe 2>&1 | tr '\n' ' '; }

# The text mode's output for group $2 in locale $1, as the probe's lines.
text_mode_facts() {
    local output line row=0
    output=$(env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL="$1" "$program" --group "$2")
    while IFS= read -r line; do
        if ((row == 0)); then
            echo "label=$line"
        else
            echo "cell.$row.0=${line%%$'\t'*}"
            echo "cell.$row.1=${line#*$'\t'}"
        fi
        row=$((row + 1))
    done <<<"$output"
    ((row == 7)) || fail "$1: group $2: the text mode printed $row lines: $output"
}

start_accessible_session

for locale in C.UTF-8 ru_RU.UTF-8; do
    start_program env LC_ALL="$locale" "$program"
    for group in 1 2 3 4 5 6; do
        # Read whole first: a failure of the text mode's check fails the test
        # (set -e ends it on the assignment), where a process substitution
        # would end only its own subshell.
        text=$(text_mode_facts "$locale" "$group")
        mapfile -t facts <<<"$text"
        ((group == 1)) || xdotool key --clearmodifiers Up
        wait_until "$patience" a11y_shows "focus=spin-button" "spin=$group" "${facts[@]}" ||
            fail "$locale: group $group: the window shows $(shown), the text mode ${facts[*]}"
    done
    ok "$locale: the six groups in the window are the text mode's (${facts[-1]})"
    kill -TERM "$pid"
    expect_clean_exit "SIGTERM ($locale)"
done
