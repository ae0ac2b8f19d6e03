#!/bin/bash
# Checks from outside which icons the real program's window offers a task
# bar (_NET_WM_ICON), in an X session: every packaged size, each with the
# packaged picture's pixels, written in one request before the window is
# first mapped, so that its first frame and its task-bar entry have them,
# and never again. The server's own record of the requests tells.
# Usage: window_icon_test.sh PROGRAM
set -euo pipefail

program=$1
caption='Расчет Plorex'

source "$(dirname "$0")/../session_lib.sh"

start_x_server
here=$(dirname "$0")
expected=(16 24 32 48 64 128 256)
# The whole property, as numbers: it holds some 360 KB, and xprop reads only
# the first part of a property unless told its length.
icon_property() { xprop -len 4000000 -id "$window" -notype -f _NET_WM_ICON 32c _NET_WM_ICON; }
offers_icons() {
    icon_property >"$work/icons" &&
        /usr/bin/python3 "$here/window_icon_pixels.py" "$work/icons" "$here/../../../packaging/icons" \
            "${expected[@]}" >"$work/icons.log"
}

# Every client's requests that write, delete or map, from before the program starts.
/usr/bin/python3 "$here/icon_requests.py" "$work/recording" >"$work/requests" 2>"$work/recorder.log" &
pids+=($!)
wait_until "$patience" test -s "$work/recording" || fail "no record of requests: $(cat "$work/recorder.log")"

# The requests on the window, in their order.
window_requests() { awk -v w="$window" '$2 == w' "$work/requests"; }
is_mapped() { [[ $(window_requests) == *"map $window"* ]]; }
# Before the first map one write of the whole icon (the toolkit, given no
# icon, may only delete the property while it creates the window), and after
# it no change at all.
written_once_before_map() {
    window_requests | awk -v sizes="$(IFS=,; echo "${expected[*]}")" '
        $1 == "map" && !mapped { mapped = 1; if (writes != 1) bad = bad " " writes + 0 " writes before the map" }
        $1 ~ /^icon/ { ++writes; if ($1 != "icon" || $3 != sizes) bad = bad " a write of " $1 " " $3 }
        $1 ~ /^icon/ || $1 == "delete" { if (mapped) bad = bad " " $1 " after the map" }
        END { if (!mapped) bad = bad " never mapped"; if (bad != "") { print bad; exit 1 } }'
}
# All that the window's icon is and how it came there, checked once it is mapped.
check_icon() {
    local what=$1
    wait_until "$patience" is_mapped || fail "$what: never mapped: $(window_requests)"
    wait_until 10 offers_icons || fail "$what: the window's icons: $(cat "$work/icons.log")"
    local verdict
    verdict=$(written_once_before_map) ||
        fail "$what: the icon's requests:$verdict; all of them: $(window_requests | tr '\n' ';')"
    ok "$what offers its icon at ${expected[*]} pixels, each as packaged, written once before it was mapped"
}

start_program "$program"
check_icon "the window"
kill -TERM "$pid"
expect_clean_exit "SIGTERM"

# Started minimized, the window shows no frame, and its task-bar entry needs
# the icon all the same.
start_window_manager
start_program "$program" --minimized
wait_until 10 is_iconic || fail "not iconic: $(xprop -id "$window" WM_STATE)"
check_icon "the minimized window"
kill -TERM "$pid"
expect_clean_exit "SIGTERM"
