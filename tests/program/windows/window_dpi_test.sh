#!/bin/bash
# The window of the Windows program from the portable zip at 96 and at 144
# pixels per inch (the user's LogPixels), under Wine in an X session of its
# own: started at each, painted, taken from the screen and measured by
# window_dpi.py, which says what it checks.
# Usage: window_dpi_test.sh ZIP WINE_RUN [SCREENSHOT_FOLDER]
# PLOREX_WINEPREFIX names a Wine prefix of the test's own: its user's
# resolution is set in it.
set -euo pipefail

zip=$1
wine_run=$2
screenshots=${3:-}
caption='Расчет Plorex'

source "$(dirname "$0")/../session_lib.sh"

[[ -f $zip ]] || fail "no portable zip at $zip: build it with \`make windows\` (cpack -G ZIP)"
/usr/bin/python3 -m zipfile -e "$zip" "$work/unpacked" || fail "cannot unpack $zip"
program=$(echo "$work"/unpacked/*/plorex.exe)
[[ -f $program ]] || fail "the zip holds no */plorex.exe"

unset LANGUAGE $(env | sed -n 's/^\(LC_[A-Z_]*\)=.*/\1/p')
export LANG=C.UTF-8

# Wine's first start in a new prefix makes it, which takes many seconds.
wine_patience=120
wine_prefix=${PLOREX_WINEPREFIX:?a Wine prefix of the test\'s own}
wine_idle() { WINEPREFIX=$wine_prefix timeout 60 wineserver --wait 2>/dev/null; }
wine_cleanup() {
    if [[ -n ${pid:-} ]] && kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
    fi
    wine_idle || true
    cleanup
}
trap wine_cleanup EXIT

# Large enough for the window at 144 per inch where it was designed to be.
: >"$work/display"
Xvfb -noreset -nolisten tcp -br -screen 0 1920x1200x24 -displayfd 3 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
wait_until "$patience" test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n 1 "$work/display")"
start_window_manager

# The client area as "WxH+X+Y".
client_area() {
    xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 }
        /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
        END { printf "%dx%d+%d+%d", w, h, x, y }'
}
# Painted and done with it: the window shows its controls (16 colours at
# least) and two screenshots in a row are the same, window and all.
painted_and_still() {
    local area shot=$1
    area=$(client_area)
    import -window root "$shot.next.png" 2>/dev/null || return 1
    (($(convert "$shot.next.png" -crop "$area" +repage -format %k info:) >= 16)) || return 1
    if [[ -f $shot && $area == "${last_area:-}" ]] &&
        [[ $(compare -metric AE "$shot" "$shot.next.png" null: 2>&1) == 0 ]]; then
        return 0
    fi
    mv "$shot.next.png" "$shot"
    last_area=$area
    return 1
}

geometries=()
for dpi in 96 144; do
    # Read by Wine's processes when they start: none runs any more.
    "$wine_run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
        >/dev/null 2>>"$work/program.log" || fail "cannot set LogPixels in the prefix's registry"
    wine_idle || fail "Wine's server did not end after the registry change"
    "$wine_run" "$program" 2>>"$work/program.log" &
    pid=$!
    window=""
    deadline=$((SECONDS + wine_patience))
    until window=$(xdotool search --onlyvisible --name "^$caption\$" 2>/dev/null | head -n 1) &&
        [[ -n $window ]]; do
        kill -0 "$pid" 2>/dev/null || fail "the program ended without a window: $(tail -n 5 "$work/program.log")"
        ((SECONDS < deadline)) || fail "no window \"$caption\" after $wine_patience s at $dpi per inch"
        sleep 0.1
    done
    wait_until "$patience" is_active || fail "the window is not active at $dpi per inch"
    shot=$work/window-$dpi.png
    last_area=""
    wait_until "$patience" painted_and_still "$shot" || fail "at $dpi per inch the window does not settle"
    geometries+=("$(client_area)")
    ok "at $dpi per inch the window shows, ${geometries[-1]}"
    [[ -n $screenshots ]] && cp "$shot" "$screenshots/window-$dpi.png"
    xdotool key --clearmodifiers alt+F4
    wait_until "$patience" bash -c "! kill -0 $pid" || fail "Alt+F4 at $dpi per inch: the program is still running"
    code=0
    wait "$pid" || code=$?
    [[ $code -eq 0 ]] || fail "Alt+F4 at $dpi per inch: exit code $code"
    pid=""
    wine_idle || fail "Wine's server did not end after the program"
done

/usr/bin/python3 "$(dirname "$0")/window_dpi.py" "$work/window-96.png" "${geometries[0]}" \
    "$work/window-144.png" "${geometries[1]}"
