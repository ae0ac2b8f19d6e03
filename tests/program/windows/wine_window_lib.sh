# Shared by the window tests of the Windows program: the program from the
# portable zip, started under Wine in an X session of the test's own, its
# window found, its end awaited, and the clipboard Wine hands over to X.
# Sourced after ../session_lib.sh, not run. The sourcing script sets $zip,
# $wine_run (scripts/wine-run) and $caption; PLOREX_WINEPREFIX names the
# Wine prefix.

# Wine's first start in a new prefix makes it, which takes many seconds.
wine_patience=120

# Before the X server goes: the prefix's server and desktop process end
# once the last program has, and must not outlive their display. A script
# with more to undo first defines wine_cleanup_first.
wine_prefix=${PLOREX_WINEPREFIX:-$PLOREX_QT_WINDOWS_CACHE/wine}
wine_idle() { WINEPREFIX=$wine_prefix timeout 60 wineserver --wait 2>/dev/null; }
wine_cleanup() {
    if declare -F wine_cleanup_first >/dev/null; then
        wine_cleanup_first || true
    fi
    if [[ -n ${pid:-} ]] && kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
    fi
    wine_idle || true
    cleanup
}
trap wine_cleanup EXIT

# Unpacks the zip into $work/unpacked; sets $program to its plorex.exe.
unpack_program() {
    [[ -f $zip ]] || fail "no portable zip at $zip: build it with \`make windows\` (cpack -G ZIP)"
    /usr/bin/python3 -m zipfile -e "$zip" "$work/unpacked" || fail "cannot unpack $zip"
    program=$(echo "$work"/unpacked/*/plorex.exe)
    [[ -f $program ]] || fail "the zip holds no */plorex.exe"
}

# No language or locale of the caller's: Wine takes the Windows user's from
# them. The script sets LANG (and LOCPATH) as it needs.
forget_caller_locale() {
    # shellcheck disable=SC2046 # one name a word
    unset LANGUAGE $(env | sed -n 's/^\(LC_[A-Z_]*\)=.*/\1/p')
}

# An X server of the given screen size ("WIDTHxHEIGHT") whose root is black,
# so that the window stands out in pixels, with openbox managing it.
start_black_x_session() {
    : >"$work/display"
    Xvfb -noreset -nolisten tcp -br -screen 0 "$1"x24 -displayfd 3 3>"$work/display" 2>"$work/xvfb.log" &
    pids+=($!)
    wait_until "$patience" test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(head -n 1 "$work/display")"
    start_window_manager
}

# start_wine_window [--minimised] COMMAND...: runs "$wine_run" COMMAND... in
# the background and waits for the window "$caption", then for it to be
# active; sets $pid and $window. --minimised: the window is looked for among
# all, mapped or not (a minimised window is not mapped), and not awaited
# active. $what, when set, starts each message (as "what: ").
start_wine_window() {
    local visible=(--onlyvisible) minimised=""
    if [[ $1 == --minimised ]]; then
        visible=() minimised=yes
        shift
    fi
    local context=${what:+$what: }
    "$wine_run" "$@" 2>>"$work/program.log" &
    pid=$!
    window=""
    local deadline=$((SECONDS + wine_patience))
    until window=$(xdotool search "${visible[@]}" --name "^$caption\$" 2>/dev/null | head -n 1) &&
        [[ -n $window ]]; do
        kill -0 "$pid" 2>/dev/null ||
            fail "${context}the program ended without a window: $(tail -n 5 "$work/program.log")"
        ((SECONDS < deadline)) || fail "${context}no window \"$caption\" after $wine_patience s"
        sleep 0.1
    done
    [[ -n $minimised ]] || wait_until "$patience" is_active || fail "${context}the window is not active"
}

# Expects the program to end with exit code 0 ($1 says what ended it), then
# Wine's server to end: the next start reads the prefix afresh.
end_wine_program() {
    expect_clean_exit "$1"
    pid=""
    wine_idle || fail "Wine's server did not end after the program"
}

# The window $1's area, without the frame, as "WxH+X+Y".
geometry_of() {
    xwininfo -id "$1" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 }
        /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
        END { printf "%dx%d+%d+%d", w, h, x, y }'
}

clipboard() { timeout 5 xclip -o -selection clipboard; }
clipboard_is() { [[ $(clipboard) == "$1" ]]; }
# Empties the clipboard, so that only a copy made from now on fills it.
empty_clipboard() {
    xclip -i -selection clipboard </dev/null >/dev/null 2>&1
    wait_until 10 clipboard_is "" || fail "xclip did not take the clipboard"
}
