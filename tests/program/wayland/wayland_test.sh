#!/bin/bash
# Runs the real program as a Wayland client of a headless Weston: it starts
# and shows group 1, ends with exit code 0 on SIGTERM, and with one clear
# line and exit code 1 when the compositor goes away. Its app_id names its
# installed desktop entry, by which a shell shows the entry's name and icon;
# the frame the program draws itself shows the application's icon.
# Usage: wayland_test.sh PROGRAM APP_ID
set -euo pipefail

program=$1
app_id=$2
caption='Расчет Plorex'
here=$(dirname "$(readlink -f "$0")")

source "$here/../session_lib.sh"

start_session_bus
start_accessibility_bus

unset DISPLAY  # nothing may fall back to X
export WAYLAND_DISPLAY=plorex-test  # in this test's own XDG_RUNTIME_DIR
export QT_QPA_PLATFORM=wayland

# Starts Weston with the given options besides (--no-config when none).
start_compositor() {
    weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --idle-time=0 \
        "${@:---no-config}" >"$work/weston.log" 2>&1 &
    weston_pid=$!
    pids+=("$weston_pid")
    wait_until 10 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ||
        fail "weston did not start: $(cat "$work/weston.log")"
}

# Starts the program, logging its protocol messages, and waits until its
# window has a title and a picture; sets $pid.
start_wayland_program() {
    : >"$work/program.log"
    # A sanitizer build matches the toolkit's leaks at exit by their whole
    # stack (tests/sanitizer/lsan.supp); any other build ignores this.
    ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0 \
        WAYLAND_DEBUG=client "$program" 2>"$work/program.log" &
    pid=$!
    pids+=("$pid")
    wait_until 10 grep -qF "set_title(\"$caption\")" "$work/program.log" ||
        fail "no window titled \"$caption\": $(grep -v '^\[' "$work/program.log")"
    wait_until 10 grep -qE 'wl_surface@[0-9]+\.attach\(wl_buffer@' "$work/program.log" ||
        fail "the window was never drawn"
}
# What the program wrote besides the protocol messages.
program_output() { grep -v -e '^\[' -e '^ *$' "$work/program.log" || true; }

start_compositor
ok "headless weston on $WAYLAND_DISPLAY"
start_wayland_program
ok "the window \"$caption\" is drawn"
app_ids=$(grep -oE 'xdg_toplevel@[0-9]+\.set_app_id\("[^"]*"\)' "$work/program.log" || true)
[[ $app_ids == *".set_app_id(\"$app_id\")" && $(wc -l <<<"$app_ids") -eq 1 ]] ||
    fail "the window's app_id is not $app_id: ${app_ids:-none set}"
ok "the window's app_id is $app_id, its desktop entry's name"
/usr/bin/python3 "$here/../accessibility_test.py" "$(basename "$program")" --shows-group-1 ||
    fail "reading the window"
kill -TERM "$pid"
expect_clean_exit "SIGTERM"
[[ -z $(program_output) ]] || fail "the program wrote: $(program_output)"
ok "it wrote nothing"

# The toolkit's messages that logging rules ask for come out after the start
# too: the accessibility cache's, written as the window goes.
QT_LOGGING_RULES="qt.accessibility.cache.debug=true" start_wayland_program
/usr/bin/python3 "$here/../accessibility_test.py" "$(basename "$program")" --shows-group-1 ||
    fail "reading the window with logging rules"
kill -TERM "$pid"
expect_clean_exit "SIGTERM with logging rules"
[[ $(program_output) == *"qt.accessibility.cache: delete"* ]] ||
    fail "with QT_LOGGING_RULES, no message of the accessibility cache at the end: $(program_output | tail -n 5)"
ok "with QT_LOGGING_RULES the toolkit's messages after the start come out"

# The toolkit's two threads that read the connection may both notice; the
# program writes one line all the same. Not every run shows the race, so
# the compositor goes away under several runs.
for round in 1 2 3 4 5; do
    if ((round > 1)); then
        wait "$weston_pid" 2>/dev/null || true  # its socket goes with it
        start_compositor
    fi
    start_wayland_program
    kill -TERM "$weston_pid"
    wait_until 10 bash -c "! kill -0 $pid" || fail "the program outlived the compositor"
    code=0
    wait "$pid" || code=$?
    [[ $code -eq 1 ]] || fail "exit code $code when the compositor went away"
    lines=$(program_output)
    [[ $(wc -l <<<"$lines") -eq 1 && $lines == "$(basename "$program"): "*Wayland* ]] ||
        fail "when the compositor went away (round $round) it wrote: $lines"
done
ok "the compositor gone, it ends with exit code 1 and one line: $lines"

# Weston leaves the window's frame to the program, whose toolkit draws the
# application's icon at the frame's left end, 22 pixels square. On a screen
# smaller than the window and without a panel, Weston puts the window in the
# top left corner; it draws with pixman, and --debug lets a client take a
# screenshot of what it shows.
wait "$weston_pid" 2>/dev/null || true
printf '[shell]\npanel-position=none\n' >"$work/weston.ini"
start_compositor --config="$work/weston.ini" --use-pixman --debug --width=640 --height=480
start_wayland_program
mkdir "$work/shots"
shot() { echo "$work/shots/"*.png; }
# Takes a screenshot, and whether it shows the window: the empty desktop is
# one colour.
window_shown() {
    rm -f "$work/shots/"*.png
    (cd "$work/shots" && weston-screenshooter) >/dev/null 2>&1 || return 1
    (($(convert "$(shot)" -format %k info:) >= 16))
}
wait_until "$patience" window_shown || fail "no screenshot shows the window"
icon_colours=$(convert "$(shot)" -crop 22x22+8+4 +repage -format %k info:)
((icon_colours >= 16)) ||
    fail "the window's frame shows no icon: $icon_colours colour(s) where it belongs"
ok "the window's frame shows the application's icon"
kill -TERM "$pid"
expect_clean_exit "SIGTERM under a compositor that draws"
