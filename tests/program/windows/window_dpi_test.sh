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

# Checked before the library takes it.
wine_prefix=${PLOREX_WINEPREFIX:?a Wine prefix of the test\'s own}
source "$(dirname "$0")/../session_lib.sh"
source "$(dirname "$0")/wine_window_lib.sh"

unpack_program
forget_caller_locale
export LANG=C.UTF-8

# Large enough for the window at 144 per inch where it was designed to be.
start_black_x_session 1920x1200

# The client area as "WxH+X+Y".
client_area() { geometry_of "$window"; }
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
    what="at $dpi per inch" start_wine_window "$program"
    shot=$work/window-$dpi.png
    last_area=""
    wait_until "$patience" painted_and_still "$shot" || fail "at $dpi per inch the window does not settle"
    geometries+=("$(client_area)")
    ok "at $dpi per inch the window shows, ${geometries[-1]}"
    [[ -n $screenshots ]] && cp "$shot" "$screenshots/window-$dpi.png"
    xdotool key --clearmodifiers alt+F4
    end_wine_program "Alt+F4 at $dpi per inch"
done

/usr/bin/python3 "$(dirname "$0")/window_dpi.py" "$work/window-96.png" "${geometries[0]}" \
    "$work/window-144.png" "${geometries[1]}"
