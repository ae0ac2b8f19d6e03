#!/bin/bash
# Checks from outside which icons the real program's window offers a task
# bar (_NET_WM_ICON), in an X session: every packaged size, each with the
# packaged picture's pixels, written by the program in one request and never
# again: before the window's first frame is drawn, or for a window started
# minimized, which draws no frame, before it asks for the window to be
# mapped, so that its task-bar entry has the icon from the start; restoring
# and minimizing it writes nothing more. The server's own record of the
# requests tells.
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

# Every client's requests that write or delete the icon, map a window or
# draw into one, from before the program starts (icon_requests.py).
/usr/bin/python3 "$here/icon_requests.py" "$work/recording" >"$work/requests" 2>"$work/recorder.log" &
pids+=($!)
wait_until "$patience" test -s "$work/recording" || fail "no record of requests: $(cat "$work/recorder.log")"

# The requests on the window since the program started, in their order, each
# ending in its client (a later program's window may have the same number).
requests_before=0
root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
# The record's writes of the root window's own icon property so far.
root_icon_writes() { grep -c "^icon $((root)) " "$work/requests" || true; }
more_root_icon_writes_than() { (($(root_icon_writes) > $1)); }
# Takes note of where the next program's requests will begin, once the
# record has caught up with everything before: a write of the root window's
# own icon property (which nothing reads) marks the place.
mark_requests() {
    local marks
    marks=$(root_icon_writes)
    xprop -root -f _NET_WM_ICON 32c -set _NET_WM_ICON 0
    wait_until "$patience" more_root_icon_writes_than "$marks" ||
        fail "the record of requests does not follow"
    requests_before=$(wc -l <"$work/requests")
}
window_requests() { tail -n "+$((requests_before + 1))" "$work/requests" | awk -v w="$window" '$2 == w'; }
# The program's requests on it: its client is the one that maps it first
# (a window manager maps it again, and writes an icon of its own on a window
# that has none yet).
program_requests() {
    window_requests >"$work/window-requests"
    awk 'NR == FNR { if (client == "" && $1 == "map") client = $NF; next } $NF == client' \
        "$work/window-requests" "$work/window-requests"
}
has_request() { [[ $(program_requests) == *"$1 $window "* ]]; }
# One write of the whole icon before the program's first request of the
# given kind (draw, or map), and after it no change at all.
written_once_before() {
    program_requests | awk -v first="$1" -v sizes="$(IFS=,; echo "${expected[*]}")" '
        $1 == first && !seen { seen = 1; if (writes != 1) bad = bad " " writes + 0 " writes before the first " first }
        $1 ~ /^icon/ { ++writes; if ($1 != "icon" || $3 != sizes) bad = bad " a write of " $1 " " $3 }
        ($1 ~ /^icon/ || $1 == "delete") && seen { bad = bad " " $1 " after the first " first }
        END { if (!seen) bad = bad " no " first; if (bad != "") { print bad; exit 1 } }'
}
# All that the window's icon is and how it came there, checked once the
# program has drawn its window (draw) or asked for it to be mapped (map).
check_icon() {
    local what=$1 first=$2
    wait_until "$patience" has_request "$first" || fail "$what: no $first: $(window_requests | tr '\n' ';')"
    wait_until 10 offers_icons || fail "$what: the window's icons: $(cat "$work/icons.log")"
    local verdict
    verdict=$(written_once_before "$first") ||
        fail "$what: the icon's requests:$verdict; all of them: $(window_requests | tr '\n' ';')"
    ok "$what offers its icon at ${expected[*]} pixels, each as packaged, written once before its first $first"
}

for manager in "without a window manager" "with openbox"; do
    [[ $manager == without* ]] || start_window_manager
    mark_requests
    start_program "$program"
    check_icon "$manager, the window" draw
    kill -TERM "$pid"
    expect_clean_exit "SIGTERM"
done

# Started minimized, the window shows no frame, and its task-bar entry needs
# the icon all the same.
mark_requests
start_program "$program" --minimized
wait_until 10 is_iconic || fail "not iconic: $(xprop -id "$window" WM_STATE)"
check_icon "with openbox, the minimized window" map
# Restored, minimized and restored again, it is the same native window, with
# the icon as written: nothing for a task bar to read again.
draws() { program_requests | grep -c '^draw ' || true; }
shown_and_drawn_since() { ! is_iconic && (($(draws) > $1)); }
for step in restored minimized restored; do
    before=$(draws)
    if [[ $step == restored ]]; then
        xdotool windowactivate "$window"
        wait_until "$patience" shown_and_drawn_since "$before" || fail "$step: not shown and drawn"
    else
        xdotool windowminimize "$window"
        wait_until "$patience" is_iconic || fail "$step: not iconic"
    fi
done
verdict=$(written_once_before map) ||
    fail "minimized and restored: the icon's requests:$verdict; all of them: $(window_requests | tr '\n' ';')"
ok "restored, minimized and restored again, the window keeps the icon as written"
kill -TERM "$pid"
expect_clean_exit "SIGTERM"
