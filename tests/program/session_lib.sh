# Shared by the X session tests: a scratch folder, a private session bus, an
# Xvfb server, openbox, starting the real program, reading its window through
# the accessibility bus, and waiting for conditions. Sourced, not run.
# The sourcing script sets $caption and runs with `set -euo pipefail`.

lib_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# The expected window contents (one copy for every test).
expected_groups=$lib_dir/../expected/groups.tsv
# Prints the grid's row labels, rows 1 to 6, one a line.
expected_row_labels() { awk -F'\t' '$1 == "rows" { for (i = 2; i <= 7; i++) print $i }' "$expected_groups"; }
# Prints group $1's percentage.
expected_percent() { awk -F'\t' -v n="$1" '$1 == "group" && $2 == n { print $3 }' "$expected_groups"; }
# The label's line for group $1 as a11y_shows takes it.
expected_label() { echo "label=Группа №$1   $(expected_percent "$1")"; }
# Prints group $1's six texts with ".", one a line.
expected_texts() {
    awk -F'\t' -v n="$1" '$1 == "group" && $2 == n { for (i = 4; i <= 9; i++) print $i }' "$expected_groups"
}

# Every wait is for a condition. The deadline only ends a wait that would never
# end, so it is generous: with a CPU-bound load on every core no step took a
# second, but a loaded machine may take many.
patience=30

work=$(mktemp -d)
pids=()

# Every test keeps to its own folder: a home (a screen reader keeps its
# settings there), a cache (openbox writes its log there, fontconfig its
# lists), a runtime folder (the toolkit makes one in the temporary folder
# where none is set, shared by every test) and a temporary folder, all
# removed with the folder at the end. The caller's cache keeps what is made
# once for every run: the Windows build's toolkit and the shared Wine prefix
# (scripts/wine-run).
export PLOREX_QT_WINDOWS_CACHE=${PLOREX_QT_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/plorex}
export HOME=$work/home TMPDIR=$work/tmp XDG_CACHE_HOME=$work/cache
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share
mkdir -p "$HOME" "$TMPDIR" "$XDG_CACHE_HOME"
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

# copy_program PROGRAM FILE: a copy of the program at FILE, with the window's
# library (PLOREX_WINDOW_LIBRARY, which the test's environment names) at the
# same place relative to it as beside the original, where the program loads
# it from when it opens its window.
copy_program() {
    local source=$1 target=$2 relative
    [[ -n ${PLOREX_WINDOW_LIBRARY:-} ]] || fail "copy_program: PLOREX_WINDOW_LIBRARY is not set"
    relative=$(realpath --relative-to="$(dirname "$source")" "$PLOREX_WINDOW_LIBRARY")
    mkdir -p "$(dirname "$(dirname "$target")/$relative")"
    cp "$source" "$target"
    cp "$PLOREX_WINDOW_LIBRARY" "$(dirname "$target")/$relative"
}

# A runtime folder of this test's own (XDG_RUNTIME_DIR), so that the toolkit
# has nothing to say about a missing or shared one: set here, for every
# script that sources this file.
use_own_runtime_dir() {
    export XDG_RUNTIME_DIR=$work/runtime
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
}
use_own_runtime_dir

# A session bus of this test's own, so that nothing waits on a bus started
# behind its back or shares one with another test: the accessibility bus puts
# its socket in the runtime folder.
start_session_bus() {
    dbus-daemon --session --nofork --print-address=3 3>"$work/bus" 2>"$work/bus.log" &
    pids+=($!)
    wait_until "$patience" test -s "$work/bus" || fail "no session bus: $(cat "$work/bus.log")"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
    export DBUS_SESSION_BUS_ADDRESS
}

# The accessibility bus on the session bus, and programs started from now on
# exposing their windows on it. Needs start_session_bus first. The launcher
# giving an address is not enough: the program connects once, at its start,
# so the bus behind the address and its registry must answer before that.
accessibility_bus_address() {
    local address
    address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress) || return 1
    echo "${address//[[:space:]]/}"
}
registry_answers() {
    local address
    address=$(accessibility_bus_address) && [[ -n $address ]] &&
        dbus-send --bus="$address" --print-reply --dest=org.a11y.atspi.Registry \
            /org/a11y/atspi/accessible/root org.freedesktop.DBus.Peer.Ping
}
start_accessibility_bus() {
    wait_until "$patience" registry_answers ||
        fail "no accessibility bus and registry: $(registry_answers 2>&1; cat "$work/bus.log")"
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

# Starts an Xvfb server with colours of the given depth in bits (24 unless
# given), and any further arguments of Xvfb's (such as -cc CLASS, the default
# visual's class), and points DISPLAY at it. With x_server_audit set, the
# server logs each client that connects, with its process id, in
# $work/xvfb.log.
# shellcheck disable=SC2120 # the depth is optional
start_x_server() {
    local depth=${1:-24}
    shift || true
    : >"$work/display"  # emptied first: a server started before wrote its number there
    # -displayfd picks a free display and writes its number.
    # shellcheck disable=SC2086 # the audit option is one word or none
    Xvfb -noreset -nolisten tcp -screen 0 1280x800x"$depth" ${x_server_audit:+-audit 4} "$@" \
        -displayfd 3 3>"$work/display" 2>"$work/xvfb.log" &
    pids+=($!)
    wait_until "$patience" test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(head -n 1 "$work/display")"
}

# Each check reads a command's whole output first, then matches: a pipe into
# grep -q would end at the first match and kill a writer still writing (SIGPIPE),
# which `set -o pipefail` takes for a failure.
root_has_theme() { [[ $(xprop -root -notype _OB_THEME 2>/dev/null) == *=* ]]; }
start_window_manager() {
    openbox --sm-disable 2>"$work/openbox.log" &
    pids+=($!)
    # openbox names its theme on the root window once it manages windows.
    wait_until "$patience" root_has_theme ||
        fail "openbox did not start: $(cat "$work/openbox.log")"
    ok "X session on $DISPLAY with openbox"
}

# The whole session of the tests that read the window through the
# accessibility bus: the session bus, the accessibility bus, Xvfb, openbox.
start_accessible_session() {
    start_session_bus
    start_accessibility_bus
    start_x_server
    start_window_manager
}

# Starts the program with the given arguments; sets $pid and $window.
start_program() {
    "$@" 2>>"$work/program.log" &
    pid=$!
    pids+=("$pid")
    window=""
    local deadline=$((SECONDS + patience))
    while [[ -z $window ]]; do
        ((SECONDS < deadline)) || fail "no window \"$caption\" for: $*"
        # Both conditions: xdotool's default takes a window that meets either,
        # such as a window of the previous instance not yet destroyed.
        window=$(xdotool search --all --pid "$pid" --name "^$caption\$" 2>/dev/null || true)
        window=${window%%$'\n'*}
        [[ -n $window ]] || kill -0 "$pid" 2>/dev/null ||
            fail "$* ended without a window: $(tail -n 3 "$work/program.log")"
        sleep 0.1
    done
}

# Waits for the window as it starts: active, and the spin box showing 1,
# with any further "name=value" the window shows then.
expect_started_window() {
    wait_until "$patience" is_active || fail "the window is not active"
    wait_until "$patience" a11y_shows "spin=1" "$@" || fail "the spin box does not show 1"
}

# start_clipboard_owner WHAT PROGRAM [ARGUMENT...]: starts a test program
# that owns a selection, its output in $work/owner.log, and waits for its
# "owner"; sets $owner_pid.
start_clipboard_owner() {
    local what=$1
    shift
    "$@" >"$work/owner.log" 2>&1 &
    owner_pid=$!
    pids+=("$owner_pid")
    wait_until "$patience" grep -qx owner "$work/owner.log" || fail "$what: $(cat "$work/owner.log")"
}

# start_session_manager PROGRAM DIR [MODE]: the test session manager
# (session_manager.cpp) in mode MODE, its notes in DIR/notes; waits for its
# address in DIR/address and sets $sm_pid.
start_session_manager() {
    local program=$1 dir=$2
    shift 2
    "$program" "$dir" "$@" >"$dir/notes" 2>"$dir/log" &
    sm_pid=$!
    pids+=("$sm_pid")
    wait_until "$patience" test -s "$dir/address" ||
        fail "${1:+$1: }the session manager did not start: $(cat "$dir/log")"
}

# True once the program spends less than a tenth of a CPU over a second:
# an idle program spends next to nothing, one that spins a whole CPU never
# gets there (on a loaded machine it may get less CPU, never more).
is_idle() {
    local before after
    before=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    sleep 1
    after=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    ((after - before < $(getconf CLK_TCK) / 10))
}

# The file of a session manager's local socket, from its address
# (local/HOST:PATH, and "@" before the path when the socket is abstract too).
ice_socket() {
    local path=${1#*:}
    echo "${path#@}"
}

# Expects the program to end with exit code 0.
expect_clean_exit() {
    local what=$1
    wait_until "$patience" bash -c "! kill -0 $pid" || fail "$what: the program is still running"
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
has_state() { [[ $(net_state) == *"$1"* ]]; }
frame_is() { [[ $(outer_frame) == "$1" ]]; }
is_iconic() { [[ $(xprop -id "$window" WM_STATE) == *'window state: Iconic'* ]]; }
has_focus() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$window" ]]; }
# Active: the window manager says so and the window has the keyboard focus.
is_active() {
    [[ $(xdotool getactivewindow 2>/dev/null) == "$window" && $(xdotool getwindowfocus 2>/dev/null) == "$window" ]]
}

# What the accessibility bus tells of the program's window, one "name=value"
# a line: focus=, label=, spin=, cell.ROW.COLUMN= (see a11y_probe.py).
a11y_probe() { /usr/bin/python3 "$lib_dir/a11y_probe.py" "$pid"; }
# True when the window shows every given "name=value" line.
a11y_shows() {
    local facts line
    facts=$(a11y_probe 2>/dev/null) || return 1
    for line in "$@"; do
        grep -Fxq -- "$line" <<<"$facts" || return 1
    done
}
# expect_after WHAT KEYS NAME=VALUE...: presses the keys (xdotool's names,
# one word each), then expects the window to show every "name=value" after
# them.
expect_after() {
    local what=$1 keys=$2
    shift 2
    # shellcheck disable=SC2086 # the keys are words
    xdotool key --clearmodifiers $keys
    wait_until "$patience" a11y_shows "$@" ||
        fail "$what: the window does not show $*: $(a11y_probe 2>&1 || true)"
    ok "$what: shows $*"
}
# The control that has the focus, as the accessibility bus names its role.
a11y_focus() { a11y_probe 2>/dev/null | sed -n 's/^focus=//p'; }
