#!/bin/bash
# The window of the Windows program from the portable zip, under Wine in an
# X session of its own (Xvfb and openbox), driven with real keys from outside.
# Usage: window_test.sh ZIP WINE_RUN CHECK [SCREENSHOT]
#        window_test.sh ZIP WINE_RUN icon ICONS_DIR SIZE...
#   CHECK: look    - the window's place, size and pixels (kept in SCREENSHOT),
#                    Up twice, then the grid's values on the clipboard;
#          alt-f4, wm-close, close-key, close-click - one way of closing it,
#                    each must end the program with exit code 0;
#          icon    - the pictures the window offers the window manager are
#                    ICONS_DIR/plorex-N.rgba, of the icon's SIZEs.
#          end-session - a log-off's WM_QUERYENDSESSION and WM_ENDSESSION
#                    end it with exit code 0;
#          regional-settings - a change of the decimal separator in the
#                    regional settings, with the system's broadcast, shows in
#                    the next calculation and leaves the shown texts alone;
#          start-min, start-max, start-normal - started by `start` with that
#                    show command; start-min-maximized: `start /min` with
#                    --maximized, which wins.
# PLOREX_WINEPREFIX names the Wine prefix; the tests that share one must not
# run at the same time: its one desktop process serves one X display.
# PLOREX_SYSTEM_NOTICES names the build's helper that sends the system's
# notices (system_notices.exe), for end-session and regional-settings.
set -euo pipefail

zip=$1
wine_run=$2
check=$3
screenshot=${4:-}
icons=${4:-}
icon_sizes=${*:5}
caption='Расчет Plorex'

source "$(dirname "$0")/../session_lib.sh"
source "$(dirname "$0")/wine_window_lib.sh"

unpack_program
# English, with "." as the decimal separator, whatever the caller's locale.
forget_caller_locale
export LANG=C.UTF-8

# The prefix's regional settings as the other tests expect them.
wine_cleanup_first() {
    if [[ -n ${decimal_changed:-} ]]; then
        set_decimal_separator .
    fi
}

# The decimal separator in the user's regional settings of the prefix.
set_decimal_separator() {
    "$wine_run" reg add 'HKCU\Control Panel\International' /v sDecimal /t REG_SZ /d "$1" /f \
        >/dev/null 2>>"$work/program.log"
}
notices=${PLOREX_SYSTEM_NOTICES:-}
case $check in
end-session | regional-settings)
    [[ -f $notices ]] || fail "no helper for the system's notices at \"$notices\" (PLOREX_SYSTEM_NOTICES)"
    ;;
esac

start_black_x_session 1280x800

# Once the display is there: the prefix's desktop process, which Wine starts
# with its first program, serves the display that program had.
if [[ $check == regional-settings ]]; then
    # Known at the start, whatever an earlier run left.
    decimal_changed=yes
    set_decimal_separator . || fail "cannot set sDecimal in the prefix's registry"
fi

# Through `start`, which hands the program its show command in STARTUPINFO
# and, told to wait, returns the program's exit code; otherwise directly.
case $check in
start-min) start=(start /wait /min /unix) arguments=() ;;
start-max) start=(start /wait /max /unix) arguments=() ;;
start-normal) start=(start /wait /unix) arguments=() ;;
start-min-maximized) start=(start /wait /min /unix) arguments=(--maximized) ;;
*) start=() arguments=() ;;
esac
shown=()
[[ $check == start-min* ]] && shown=(--minimised)
start_wine_window "${shown[@]}" "${start[@]}" "$program" "${arguments[@]}"
ok "the window \"$caption\" shows"

# Whether $1 is within $3 of $2.
near() { (($1 - $2 <= $3 && $2 - $1 <= $3)); }

# Copies the grid's values with Ctrl+A, Ctrl+C from the spin box, which has
# the focus, and expects them to be $1; the focus goes back to the spin box.
copy_grid_expecting() {
    local want=$1 what=$2
    empty_clipboard
    xdotool key --clearmodifiers Tab Tab ctrl+a ctrl+c
    wait_until "$patience" clipboard_is "$want" ||
        fail "$what: the grid's values on the clipboard are \"$(clipboard)\", not \"$want\""
    xdotool key --clearmodifiers shift+Tab shift+Tab
    ok "$what: the grid shows \"$(tr '\n' ' ' <<<"$want")\""
}

maximized_and_active() {
    has_state _NET_WM_STATE_MAXIMIZED_VERT && has_state _NET_WM_STATE_MAXIMIZED_HORZ && is_active
}
# Shown as it was designed: neither an icon nor maximised, and active.
shown_normally() {
    ! is_iconic && ! has_state _NET_WM_STATE_HIDDEN && ! has_state _NET_WM_STATE_MAXIMIZED && is_active
}

case $check in
look)
    # The outer frame as the window manager draws it: the form's 870 x 505
    # at 192,114, give or take the difference of Windows' frame and openbox's.
    wait_until "$patience" bash -c '[[ $(xprop -id '"$window"' -notype _NET_FRAME_EXTENTS) == *=* ]]' ||
        fail "openbox gives the window no frame"
    read -r frame_x frame_y frame_w frame_h < <(outer_frame | tr ',x' '  ')
    near "$frame_w" 870 24 && near "$frame_h" 505 24 && near "$frame_x" 192 24 && near "$frame_y" 114 24 ||
        fail "the outer frame is ${frame_w}x$frame_h at $frame_x,$frame_y, not about 870x505 at 192,114"
    ok "the outer frame is ${frame_w}x$frame_h at $frame_x,$frame_y"

    # In pixels: on the black root, what is not black is the window and its
    # frame; inside, the window shows its controls and texts, not one colour.
    # Taken once the window has painted.
    shot=$work/screen.png
    painted() {
        import -window root "$shot" 2>/dev/null &&
            (($(convert "$shot" -crop "$(geometry_of "$window")" +repage -format %k info:) >= 16))
    }
    wait_until "$patience" painted || fail "the window shows under 16 colours: blank"
    [[ -n $screenshot ]] && cp "$shot" "$screenshot"
    read -r pixels_w pixels_h pixels_x pixels_y < <(convert "$shot" -trim -format '%w %h %X %Y\n' info: | tr -d +)
    near "$pixels_w" "$frame_w" 2 && near "$pixels_h" "$frame_h" 2 && near "$pixels_x" "$frame_x" 2 &&
        near "$pixels_y" "$frame_y" 2 ||
        fail "the screen shows ${pixels_w}x$pixels_h at $pixels_x,$pixels_y, not the frame ${frame_w}x$frame_h at $frame_x,$frame_y"
    ok "the screen shows the window, ${pixels_w}x$pixels_h at $pixels_x,$pixels_y, painted${screenshot:+ ($screenshot)}"

    # Up twice in the spin box: group 3. Its values, from the grid on the
    # clipboard, which Wine hands over to X.
    empty_clipboard
    xdotool key --clearmodifiers Up Up Tab Tab ctrl+a ctrl+c
    want=$(expected_texts 3)
    wait_until "$patience" clipboard_is "$want" ||
        fail "Up, Up, then Ctrl+A, Ctrl+C on the grid: the clipboard holds \"$(clipboard)\", not group 3's \"$want\""
    ok "Up, Up, then Ctrl+A, Ctrl+C on the grid copy group 3's values"
    xdotool key --clearmodifiers alt+F4
    expect_clean_exit "Alt+F4 after the copy"
    ;;
alt-f4)
    xdotool key --clearmodifiers alt+F4
    expect_clean_exit "Alt+F4"
    ;;
wm-close)
    # The window manager's close: WM_DELETE_WINDOW.
    wmctrl -c "$caption"
    expect_clean_exit "the window manager's close"
    ;;
close-key)
    # The close button's accelerator: "&Close".
    xdotool key --clearmodifiers alt+c
    expect_clean_exit "Alt+C"
    ;;
close-click)
    # The close button at 592,40, 75 x 25 in the form: its middle.
    xdotool mousemove --window "$window" $((592 + 37)) $((40 + 12)) click 1
    expect_clean_exit "a click on the close button"
    ;;
icon)
    # What the task bar and the switcher draw: the pictures Wine hands the
    # window manager, from the icons the window was given.
    icon_offered() {
        local property
        property=$(xprop -id "$window" -notype 32c _NET_WM_ICON)
        [[ $property =~ =\ *[0-9] ]]
    }
    wait_until "$patience" icon_offered || fail "the window offers no _NET_WM_ICON"
    xprop -id "$window" -notype 32c _NET_WM_ICON |
        /usr/bin/python3 "$(dirname "$0")/window_icon.py" "$icons" $icon_sizes || exit
    ;;
end-session)
    "$wine_run" "$notices" end-session "$caption" 2>>"$work/program.log" ||
        fail "the end of the session was not sent, or refused: $(tail -n 1 "$work/program.log")"
    expect_clean_exit "a log-off's WM_QUERYENDSESSION and WM_ENDSESSION"
    ;;
regional-settings)
    copy_grid_expecting "$(expected_texts 1)" "at the start, with \".\""
    decimal_changed=yes
    set_decimal_separator ';' || fail "cannot set sDecimal in the prefix's registry"
    "$wine_run" "$notices" settings-changed intl 2>>"$work/program.log" ||
        fail "the settings change was not broadcast"
    copy_grid_expecting "$(expected_texts 1)" "sDecimal \";\" broadcast, before the next calculation"
    xdotool key --clearmodifiers Up
    copy_grid_expecting "$(expected_texts 2 | tr . ';')" "after Up, the next calculation"
    # Once more: the separator read after the first change is no answer kept
    # for good (Wine keeps the first answer of GetLocaleInfo for the process).
    set_decimal_separator ',' || fail "cannot set sDecimal in the prefix's registry"
    "$wine_run" "$notices" settings-changed intl 2>>"$work/program.log" ||
        fail "the settings change was not broadcast"
    xdotool key --clearmodifiers Up
    copy_grid_expecting "$(expected_texts 3 | tr . ',')" "sDecimal \",\" broadcast, after Up"
    # Three characters, the most Windows lets a user type: the first counts.
    set_decimal_separator ':--' || fail "cannot set sDecimal in the prefix's registry"
    "$wine_run" "$notices" settings-changed intl 2>>"$work/program.log" ||
        fail "the settings change was not broadcast"
    xdotool key --clearmodifiers Up
    copy_grid_expecting "$(expected_texts 4 | tr . ':')" "sDecimal \":--\" broadcast, after Up"
    xdotool key --clearmodifiers alt+F4
    expect_clean_exit "Alt+F4 after the change"
    ;;
start-min)
    wait_until "$patience" is_iconic || fail "start /min: the window is not an icon: $(net_state)"
    ! is_active || fail "start /min: the minimised window is active"
    ok "start /min: the window is an icon, not active"
    # The user restores it from the task bar.
    wmctrl -i -a "$window"
    wait_until "$patience" shown_normally || fail "restored, the window is not shown normally: $(net_state)"
    ok "restored, the window is shown normally and active"
    xdotool key --clearmodifiers alt+F4
    expect_clean_exit "Alt+F4 after start /min"
    ;;
start-max | start-min-maximized)
    wait_until "$patience" maximized_and_active ||
        fail "$check: the window is not maximised and active: $(net_state)"
    ok "$check: the window is maximised and active"
    xdotool key --clearmodifiers alt+F4
    expect_clean_exit "Alt+F4 after $check"
    ;;
start-normal)
    wait_until "$patience" shown_normally || fail "start: the window is not shown normally: $(net_state)"
    ok "start: the window is shown normally and active"
    xdotool key --clearmodifiers alt+F4
    expect_clean_exit "Alt+F4 after start"
    ;;
*)
    fail "no check \"$check\""
    ;;
esac
