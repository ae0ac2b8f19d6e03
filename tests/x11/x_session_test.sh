#!/bin/bash
# Runs the real program in a real X session (Xvfb with the openbox window
# manager) and checks from outside what its users meet: the window's caption,
# place, size and class, the start-up show commands, and every way of ending.
# Usage: x_session_test.sh PROGRAM OUTPUT_DIR
set -euo pipefail

program=$1
output_dir=$2
caption='Расчет Plorex'

source "$(dirname "$0")/session_lib.sh"

start_x_server

# With no window manager nothing activates a new window unless it asks itself.
start_program "$program"
wait_until 5 bash -c "[[ \$(xdotool getwindowfocus) == $window ]]" ||
    fail "without a window manager the window did not take the focus"
ok "without a window manager the window takes the focus itself"
kill -TERM "$pid"
expect_clean_exit "SIGTERM (without a window manager)"

start_window_manager

# Started normally: caption, place and size of the outer frame, class, focus.
start_program "$program"
[[ $(xdotool getwindowname "$window") == "$caption" ]] || fail "caption: $(xdotool getwindowname "$window")"
ok "the caption is \"$caption\""
wait_until 5 frame_is "192,114 870x505" || fail "outer frame at $(outer_frame), not 192,114 870x505"
ok "the outer frame is at 192,114, 870 x 505"
[[ $(window_class) == '"plorex", "plorex"' ]] || fail "WM_CLASS $(window_class)"
ok "WM_CLASS carries the title: $(window_class)"
wait_until 5 is_active || fail "the window $window is not active; active: $(xdotool getactivewindow 2>&1)"
ok "the window is active"
xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || fail "the window has no 32 x 32 icon"
ok "the window shows the program's 32 x 32 icon"
sleep 0.5  # let it paint before the picture
import -window root "$output_dir/x11-screen.png"
import -window "$window" "$output_dir/x11-window.png"
ok "screenshots in $output_dir: x11-screen.png, x11-window.png"
xdotool key --clearmodifiers alt+c
expect_clean_exit "Alt+C"

# The title, and with it the window's class, comes from the executable's name.
cp "$program" "$work/PLOREX.BIN"
start_program "$work/PLOREX.BIN"
[[ $(window_class) == '"PLOREX.BIN", "Plorex"' ]] || fail "WM_CLASS of PLOREX.BIN: $(window_class)"
ok "PLOREX.BIN has the class Plorex"
wait_until 5 is_active || fail "the window $window is not active; active: $(xdotool getactivewindow 2>&1)"
xdotool key --clearmodifiers alt+F4
expect_clean_exit "Alt+F4 (the window manager's close)"

start_program "$program" --maximized
wait_until 5 bash -c "xprop -id $window -notype _NET_WM_STATE | grep -q MAXIMIZED_VERT" ||
    fail "not maximised: $(net_state)"
net_state | grep -q _NET_WM_STATE_MAXIMIZED_HORZ || fail "not maximised across: $(net_state)"
ok "--maximized starts maximised"
wmctrl -i -c "$window"  # _NET_CLOSE_WINDOW, as a task bar's Close
expect_clean_exit "the task bar's close"

for iconic in --minimized -iconic; do
    start_program "$program" "$iconic"
    wait_until 5 bash -c "xprop -id $window WM_STATE | grep -q 'window state: Iconic'" ||
        fail "$iconic: not iconic: $(xprop -id "$window" WM_STATE)"
    sleep 0.5
    ! is_active || fail "$iconic: the window was activated"
    ok "$iconic starts as an icon, not activated"
    xdotool windowactivate "$window"  # the user restores it from the task bar
    wait_until 5 is_active || fail "$iconic: restoring did not activate the window"
    ok "$iconic: restored, the window is active"
    kill -TERM "$pid"
    expect_clean_exit "SIGTERM (after $iconic)"
done

for signal in HUP INT; do
    start_program "$program"
    wait_until 5 is_active || fail "the window $window is not active; active: $(xdotool getactivewindow 2>&1)"
    kill "-$signal" "$pid"
    expect_clean_exit "SIG$signal"
done

# The close box at the right end of the title bar.
start_program "$program"
wait_until 5 frame_is "192,114 870x505" || fail "outer frame at $(outer_frame)"
read -r _ _ top _ < <(xprop -id "$window" -notype _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ',')
xdotool mousemove $((192 + 870 - 12)) $((114 + top / 2)) click 1
expect_clean_exit "the title bar's close box"
