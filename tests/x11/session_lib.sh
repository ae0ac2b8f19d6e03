# Shared by the X session tests: a scratch folder, an Xvfb server, openbox,
# starting the real program and waiting for conditions. Sourced, not run.
# The sourcing script sets $caption and runs with `set -euo pipefail`.

work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
ok() { echo "ok: $*"; }

# Waits up to $1 seconds for the command after it to succeed.
wait_until() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

start_x_server() {
    # -displayfd picks a free display and writes its number.
    Xvfb -noreset -nolisten tcp -screen 0 1280x800x24 -displayfd 3 3>"$work/display" 2>"$work/xvfb.log" &
    pids+=($!)
    wait_until 10 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(head -n 1 "$work/display")"
}

start_window_manager() {
    openbox --sm-disable 2>"$work/openbox.log" &
    pids+=($!)
    # openbox names its theme on the root window once it manages windows.
    wait_until 10 bash -c "xprop -root -notype _OB_THEME | grep -q =" ||
        fail "openbox did not start: $(cat "$work/openbox.log")"
    ok "X session on $DISPLAY with openbox"
}

# Starts the program with the given arguments; sets $pid and $window.
start_program() {
    "$@" 2>>"$work/program.log" &
    pid=$!
    pids+=("$pid")
    window=""
    local deadline=$((SECONDS + 10))
    while [[ -z $window ]]; do
        ((SECONDS < deadline)) || fail "no window \"$caption\" for: $*"
        window=$(xdotool search --pid "$pid" --name "^$caption\$" 2>/dev/null | head -n 1 || true)
        sleep 0.1
    done
}

# Expects the program to end with exit code 0 within a few seconds.
expect_clean_exit() {
    local what=$1
    wait_until 5 bash -c "! kill -0 $pid" || fail "$what: the program is still running"
    local code=0
    wait "$pid" || code=$?
    [[ $code -eq 0 ]] || fail "$what: exit code $code"
    ok "$what ends the program with exit code 0"
}

# Prints the outer frame of the window as "x,y widthxheight".
outer_frame() {
    local info x y w h left right top bottom
    info=$(xwininfo -id "$window")
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    w=$(sed -n 's/.*Width: *//p' <<<"$info")
    h=$(sed -n 's/.*Height: *//p' <<<"$info")
    read -r left right top bottom < <(xprop -id "$window" -notype _NET_FRAME_EXTENTS |
        sed -n 's/.*= *//p' | tr -d ',')
    echo "$((x - left)),$((y - top)) $((w + left + right))x$((h + top + bottom))"
}

window_class() { xprop -id "$window" -notype WM_CLASS | sed -n 's/.*= *//p'; }
net_state() { xprop -id "$window" -notype _NET_WM_STATE; }
frame_is() { [[ $(outer_frame) == "$1" ]]; }
# Active: the window manager says so and the window has the keyboard focus.
is_active() {
    [[ $(xdotool getactivewindow 2>/dev/null) == "$window" && $(xdotool getwindowfocus 2>/dev/null) == "$window" ]]
}

