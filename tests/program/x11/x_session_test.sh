#!/bin/bash
# Runs the real program in a real X session (Xvfb with the openbox window
# manager) and checks from outside what its users meet: the window's caption,
# place, size and class, the start-up show commands, the focus after the error
# box, and every way of ending. The window's contents are read through the
# accessibility bus.
# Usage: x_session_test.sh PROGRAM OUTPUT_DIR THROWING_WINDOW
# THROWING_WINDOW is the same window with handlers that fail on a given input
# (throwing_window.cpp), to bring up the error box.
set -euo pipefail

program=$1
output_dir=$2
throwing_window=$3
caption='Расчет Plorex'

source "$(dirname "$0")/../session_lib.sh"

mapfile -t row_labels < <(expected_row_labels | awk '{ print "cell." NR ".0=" $0 }')
no_row_labels=("cell.1.0=" "cell.2.0=" "cell.3.0=" "cell.4.0=" "cell.5.0=" "cell.6.0=")
shown() { a11y_probe 2>&1 | tr '\n' ' '; }

# The error box, brought up from the spin box and from the grid: Enter closes
# it, and the focus is back where it was, with no second activation.
box_title=$(basename "$throwing_window")
visible_box() {
    local found
    found=$(xdotool search --all --onlyvisible --pid "$pid" --name "^$box_title\$" 2>/dev/null) || true
    echo "${found%%$'\n'*}"
}
box_has_focus() { [[ -n $(visible_box) && $(xdotool getwindowfocus 2>/dev/null) == "$(visible_box)" ]]; }
focus_is_on_a_control() { [[ -n $(a11y_focus) && $(a11y_focus) != none ]]; }
answer_the_box() {
    local what=$1 expected_focus=$2
    wait_until "$patience" box_has_focus || fail "$what: no error box with the focus"
    local box_icons
    box_icons=$(xprop -id "$(visible_box)" _NET_WM_ICON)  # captured whole, as below
    [[ $box_icons == *"Icon (32 x 32)"* ]] || fail "$what: the error box has no 32 x 32 icon"
    xdotool key Return
    wait_until "$patience" bash -c "! xdotool search --all --onlyvisible --pid $pid --name '^$box_title\$'" ||
        fail "$what: Enter did not close the error box"
    wait_until "$patience" has_focus || fail "$what: after the box the window has no focus"
    wait_until "$patience" focus_is_on_a_control || fail "$what: after the box no control has the focus: $(shown)"
    [[ $(a11y_focus) == "$expected_focus" ]] ||
        fail "$what: after the box the focus is on $(a11y_focus), not $expected_focus"
}
check_error_boxes() {
    local where=$1
    start_program "$throwing_window"
    wait_until "$patience" a11y_shows "focus=spin-button" "$(expected_label 1)" ||
        fail "$where: the throwing window at start: $(shown)"
    xdotool type 5  # group 5 is calculated, then the handler throws
    answer_the_box "$where, from the spin box" spin-button
    a11y_shows "spin=5" "$(expected_label 5)" || fail "$where, from the spin box: activated again: $(shown)"
    xdotool key Up
    wait_until "$patience" a11y_shows "spin=6" "$(expected_label 6)" ||
        fail "$where, from the spin box: Up after the box: $(shown)"
    ok "$where: error box from the spin box: the focus comes back, the next key steps to group 6"

    xdotool key Tab Tab  # the close button, then the grid
    wait_until "$patience" a11y_shows "focus=table" || fail "$where: Tab twice did not reach the grid: $(shown)"
    xdotool key ctrl+End  # to the last row, where the handler throws
    answer_the_box "$where, from the grid" table
    a11y_shows "spin=6" "$(expected_label 6)" || fail "$where, from the grid: activated again: $(shown)"
    xdotool type 7
    xdotool key Return
    wait_until "$patience" a11y_shows "cell.6.1=7" || fail "$where, from the grid: typing after the box: $(shown)"
    a11y_shows "spin=6" "$(expected_label 6)" || fail "$where, from the grid: typing reached the spin box: $(shown)"
    ok "$where: error box from the grid: the focus comes back, the next keys edit the last row"
    kill -TERM "$pid"
    expect_clean_exit "SIGTERM (after the error boxes, $where)"
}

start_session_bus
start_accessibility_bus
start_x_server

# With no window manager nothing activates a new window unless it asks itself.
start_program "$program"
wait_until "$patience" bash -c "[[ \$(xdotool getwindowfocus) == $window ]]" ||
    fail "without a window manager the window did not take the focus"
ok "without a window manager the window takes the focus itself"
kill -TERM "$pid"
expect_clean_exit "SIGTERM (without a window manager)"

# Without a window manager nothing gives the focus back after a box either.
check_error_boxes "without a window manager"

start_window_manager

# Started normally: caption, place and size of the outer frame, class, focus.
start_program "$program"
[[ $(xdotool getwindowname "$window") == "$caption" ]] || fail "caption: $(xdotool getwindowname "$window")"
ok "the caption is \"$caption\""
wait_until "$patience" frame_is "192,114 870x505" || fail "outer frame at $(outer_frame), not 192,114 870x505"
ok "the outer frame is at 192,114, 870 x 505"
[[ $(window_class) == '"plorex", "plorex"' ]] || fail "WM_CLASS $(window_class)"
ok "WM_CLASS carries the title: $(window_class)"
wait_until "$patience" is_active || fail "the window $window is not active; active: $(xdotool getactivewindow 2>&1)"
ok "the window is active"
wait_until "$patience" a11y_shows "focus=spin-button" "spin=1" "$(expected_label 1)" "${row_labels[@]}" ||
    fail "at start: $(shown)"
ok "group 1 is calculated, the focus in the spin box"
# Captured whole: the icons run to hundreds of kilobytes, and grep -q leaving
# early would kill xprop with SIGPIPE, which pipefail takes for a failure.
icons=$(xprop -id "$window" _NET_WM_ICON)
[[ $icons == *"Icon (32 x 32)"* ]] || fail "the window has no 32 x 32 icon"
ok "the window shows the program's 32 x 32 icon"
import -window root "$output_dir/x11-screen.png"
import -window "$window" "$output_dir/x11-window.png"
ok "screenshots in $output_dir: x11-screen.png, x11-window.png"
xdotool key --clearmodifiers alt+c
expect_clean_exit "Alt+C"

# Enter in the spin box and in the grid leaves the button alone; Enter on the
# focused button presses it, from the main keys and from the keypad.
for enter in Return KP_Enter; do
    start_program "$program"
    wait_until "$patience" a11y_shows "focus=spin-button" "$(expected_label 1)" || fail "$enter: at start: $(shown)"
    xdotool key "$enter"
    xdotool key Tab Tab  # past the close button to the grid
    wait_until "$patience" a11y_shows "focus=table" || fail "$enter: Tab twice did not reach the grid: $(shown)"
    xdotool key "$enter" "$enter"  # opens and closes the editor
    xdotool key shift+Tab
    wait_until "$patience" a11y_shows "focus=push-button" || fail "$enter: Shift+Tab did not reach the button: $(shown)"
    kill -0 "$pid" || fail "$enter in the spin box or the grid ended the program"
    ok "$enter in the spin box and in the grid does not press the close button"
    xdotool key "$enter"
    expect_clean_exit "$enter on the focused close button"
done

# The title, and with it the window's class, comes from the executable's name.
mkdir -p "$work/bin"
copy_program "$program" "$work/bin/PLOREX.BIN"
start_program "$work/bin/PLOREX.BIN"
[[ $(window_class) == '"PLOREX.BIN", "Plorex"' ]] || fail "WM_CLASS of PLOREX.BIN: $(window_class)"
ok "PLOREX.BIN has the class Plorex"
wait_until "$patience" is_active || fail "the window $window is not active; active: $(xdotool getactivewindow 2>&1)"
xdotool key --clearmodifiers alt+F4
expect_clean_exit "Alt+F4 (the window manager's close)"

start_program "$program" --maximized
wait_until "$patience" has_state _NET_WM_STATE_MAXIMIZED_VERT ||
    fail "not maximised: $(net_state)"
has_state _NET_WM_STATE_MAXIMIZED_HORZ || fail "not maximised across: $(net_state)"
ok "--maximized starts maximised"
wmctrl -i -c "$window"  # _NET_CLOSE_WINDOW, as a task bar's Close
expect_clean_exit "the task bar's close"

# Started minimised, the window is activated when the user restores it, and
# only then: the activation writes the row labels and calculates group 1.
for iconic in --minimized -iconic; do
    start_program "$program" "$iconic"
    wait_until "$patience" is_iconic || fail "$iconic: not iconic: $(xprop -id "$window" WM_STATE)"
    # Once the window answers on the accessibility bus the program's loop runs.
    wait_until "$patience" a11y_shows "focus=none" || fail "$iconic: no answer or a focus: $(shown)"
    a11y_shows "label=Label1" "${no_row_labels[@]}" || fail "$iconic: activated while an icon: $(shown)"
    ! is_active || fail "$iconic: the window was activated"
    ok "$iconic starts as an icon, not activated: no row labels yet"
    xdotool windowactivate "$window"  # the user restores it from the task bar
    wait_until "$patience" is_active || fail "$iconic: restoring did not activate the window"
    wait_until "$patience" a11y_shows "focus=spin-button" "spin=1" "$(expected_label 1)" "${row_labels[@]}" ||
        fail "$iconic: restored, but not activated: $(shown)"
    ok "$iconic: restored, the window is active, with the row labels and group 1"

    # Restoring it once more activates nothing: group 3 stays.
    xdotool type 3
    wait_until "$patience" a11y_shows "spin=3" "$(expected_label 3)" || fail "$iconic: typing 3: $(shown)"
    xdotool windowminimize "$window"
    wait_until "$patience" is_iconic || fail "$iconic: minimising did not make an icon"
    wait_until "$patience" a11y_shows "focus=none" || fail "$iconic: minimised, the focus stays: $(shown)"
    xdotool windowactivate "$window"
    wait_until "$patience" a11y_shows "focus=spin-button" || fail "$iconic: restored again: $(shown)"
    a11y_shows "spin=3" "$(expected_label 3)" || fail "$iconic: restored again, activated again: $(shown)"
    ok "$iconic: restored a second time, the activation does not fire again"
    kill -TERM "$pid"
    expect_clean_exit "SIGTERM (after $iconic)"
done

# The error box once more, now with a window manager.
check_error_boxes "with openbox"

for signal in HUP INT; do
    start_program "$program"
    wait_until "$patience" is_active || fail "the window $window is not active; active: $(xdotool getactivewindow 2>&1)"
    kill "-$signal" "$pid"
    expect_clean_exit "SIG$signal"
done

# The close box at the right end of the title bar.
start_program "$program"
wait_until "$patience" frame_is "192,114 870x505" || fail "outer frame at $(outer_frame)"
wait_until "$patience" is_active || fail "the window $window is not active; active: $(xdotool getactivewindow 2>&1)"
read -r _ _ top _ < <(xprop -id "$window" -notype _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ',')
xdotool mousemove $((192 + 870 - 12)) $((114 + top / 2)) click 1
expect_clean_exit "the title bar's close box"
