#!/bin/bash
# What the screen reader Orca says of the real program, in an X session:
# Orca runs with a fresh home and speech disabled (no synthesiser is asked
# for), and its debug file records what it would say (its SPEECH OUTPUT
# lines) and show (BRAILLE LINE). orca_run.py starts it.
# Usage: orca_test.sh PROGRAM
set -euo pipefail

program=$1
caption='Расчет Plorex'
here=$(dirname "$(readlink -f "$0")")

source "$here/../session_lib.sh"

start_session_bus
start_accessibility_bus

start_x_server

debug=$work/orca-debug.log
/usr/bin/python3 "$here/orca_run.py" "$debug" >"$work/orca.log" 2>&1 &
pids+=($!)
wait_until 60 grep -q 'ORCA: Starting ATSPI registry' "$debug" ||
    fail "Orca did not start: $(tail -n 5 "$work/orca.log")"
ok "Orca is running"

heard=0  # spoken lines already matched
spoken() { sed -n "s/^.* - SPEECH OUTPUT: '\(.*\)' *{.*}\$/\1/p" "$debug"; }
# Succeeds when the lines spoken since the last match hold the expected ones
# one after another; marks them heard.
said_next() {
    local -a lines expected=("$@")
    mapfile -t lines < <(spoken)
    local start part
    for ((start = heard; start + ${#expected[@]} <= ${#lines[@]}; start++)); do
        for ((part = 0; part < ${#expected[@]}; part++)); do
            [[ ${lines[start + part]} == "${expected[part]}" ]] || break
        done
        if ((part == ${#expected[@]})); then
            heard=$((start + part))
            return 0
        fi
    done
    return 1
}
# Presses a key (none for "-") and expects Orca to say the lines after it.
expect_said() {
    local what=$1 key=$2
    shift 2
    [[ $key == - ]] || xdotool key --clearmodifiers "$key"
    wait_until 20 said_next "$@" ||
        fail "$what: Orca said $(spoken | tail -n +$((heard + 1)) | sed 's/.*/"&"/' | paste -sd ' ')"
    ok "$what: $(printf '"%s" ' "$@")"
}
shown() { grep -c "BRAILLE LINE:  '$1'" "$debug" || true; }
# Toggles the table reading with Orca+F11 and expects Orca's notice of it.
toggle_cell_reading() {
    local notice=$1 before
    before=$(shown "$notice")
    xdotool key --clearmodifiers Insert+F11
    wait_until 20 bash -c "(( \$(grep -c \"BRAILLE LINE:  '$notice'\" '$debug') > $before ))" ||
        fail "Orca+F11 brought no \"$notice\""
    ok "Orca+F11: \"$notice\""
}

start_program "$program"
expect_said "on start" - "$caption frame." "Группа №1   $(expected_percent 1) 1 spin button."
# After a step the reader presents the new value and, as a message, the new
# caption that names the box, with the group's percentage, without the focus
# moving. Orca speaks a message where speech is on; with speech off, as here,
# it shows it on the braille line.
expect_step() {
    local what=$1 key=$2 group=$3 caption before
    caption="Группа №$group   $(expected_percent "$group")"
    before=$(shown "$caption")
    expect_said "$what" "$key" "$group"
    wait_until 20 bash -c "(( \$(grep -c \"BRAILLE LINE:  '$caption'\" '$debug') > $before ))" ||
        fail "$what: no message \"$caption\""
    ok "$what: the message \"$caption\""
}
expect_step "Up" Up 2
expect_step "Up" Up 3
expect_step "Up" Up 4
expect_step "Down" Down 3
expect_step "Down" Down 2
expect_said "Tab to the close button" Tab "Close push button."

mapfile -t labels < <(expected_row_labels)
mapfile -t values < <(expected_texts 2)
expect_said "Tab to the grid" Tab "table with 7 rows 2 columns" "${labels[0]}" "${values[0]}."
for row in 1 2 3 4 5; do
    expect_said "Down, row reading" Down "${labels[row]}" "${values[row]}."
done
toggle_cell_reading "Speak cell"
for row in 4 3 2 1 0; do
    expect_said "Up, cell reading" Up "${labels[row]} row header ${values[row]}."
done
for row in 1 2 3 4 5; do
    expect_said "Down, cell reading" Down "${labels[row]} row header ${values[row]}."
done
toggle_cell_reading "Speak row"
expect_said "Up, row reading again" Up "${labels[4]}" "${values[4]}."
kill -TERM "$pid"
expect_clean_exit "SIGTERM"
