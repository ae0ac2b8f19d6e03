#!/bin/bash
# The screenshot of the AppStream data, taken from the real window: the
# program started in an Xvfb session with openbox, its window's content
# captured once it has settled.
#
#   screenshot.sh take PROGRAM OUTPUT.png            writes the screenshot
#   screenshot.sh check PROGRAM SHIPPED.png OUT_DIR  fails when SHIPPED.png no
#                                                    longer shows what the window draws
#
# Everything that may differ between machines and users is fixed: the locale
# (C.UTF-8, so "." as the decimal separator), the screen's resolution, the
# window manager's theme, and no user settings (HOME and the XDG folders are
# scratch folders, the toolkit's variables are unset). The fonts are the ones
# scripts/install-deps installs.
set -euo pipefail

caption='Расчет Plorex'
# A pixel counts as different when a channel is off by more than FUZZ; the
# pictures match while at most MAX_PIXELS pixels differ (text anti-aliasing,
# the blinking text cursor of the focused spin box).
fuzz=${SCREENSHOT_FUZZ:-20%}
max_pixels=${SCREENSHOT_MAX_PIXELS:-40}

usage() {
    echo "usage: $0 take PROGRAM OUTPUT.png | check PROGRAM SHIPPED.png OUT_DIR" >&2
    exit 2
}
[[ $# -ge 3 ]] || usage
mode=$1
program=$(realpath "$2")
case $mode in
    take) [[ $# -eq 3 ]] || usage ;;
    check) [[ $# -eq 4 ]] || usage ;;
    *) usage ;;
esac

source "$(dirname "$0")/../tests/program/session_lib.sh"

isolate_environment() {
    local name
    for name in $(env | sed -n 's/^\(QT_[A-Z_]*\)=.*/\1/p'); do
        unset "$name"
    done
    unset LANGUAGE LC_ALL LC_NUMERIC LC_CTYPE LC_MESSAGES WAYLAND_DISPLAY XDG_CURRENT_DESKTOP
    export LANG=C.UTF-8
    export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
    export XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/runtime
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
}

start_session() {
    Xvfb -noreset -nolisten tcp -screen 0 1280x800x24 -dpi 96 -displayfd 3 \
        3>"$work/display" 2>"$work/xvfb.log" &
    pids+=($!)
    wait_until 10 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(head -n 1 "$work/display")"
    # Debian's default theme and title font, named so that no setting elsewhere
    # changes the frame, and with it the size of the window's content.
    cat >"$work/rc.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme>
    <name>Clearlooks</name>
    <font place="ActiveWindow"><name>DejaVu Sans</name><size>8</size><weight>bold</weight></font>
    <font place="InactiveWindow"><name>DejaVu Sans</name><size>8</size><weight>bold</weight></font>
  </theme>
</openbox_config>
EOF
    openbox --sm-disable --config-file "$work/rc.xml" 2>"$work/openbox.log" &
    pids+=($!)
    wait_until 10 bash -c '[[ $(xprop -root -notype _OB_THEME) == *Clearlooks* ]]' ||
        fail "openbox did not start: $(cat "$work/openbox.log")"
}

# Captures the window's content until two pictures in a row are the same and
# show more than a blank window.
capture_settled() {
    local output=$1 previous=$work/previous.png current=$work/current.png
    local deadline=$((SECONDS + 20))
    import -window "$window" "$previous"
    while :; do
        sleep 0.2
        import -window "$window" "$current"
        if [[ $(compare -metric AE "$previous" "$current" null: 2>&1 || true) == 0 &&
            $(identify -format %k "$current") -gt 16 ]]; then
            break
        fi
        ((SECONDS < deadline)) || fail "the window did not settle"
        mv "$current" "$previous"
    done
    # Without time stamps or other metadata, so that an unchanged window gives the same file.
    convert "$current" -strip -alpha off -define png:color-type=2 "$output"
}

isolate_environment
start_session
start_program "$program"
wait_until 10 is_active || fail "the window did not become active"
capture_settled "$work/window.png"
kill -TERM "$pid"

case $mode in
    take)
        cp "$work/window.png" "$3"
        ok "$3: $(identify -format '%w x %h' "$3") pixels of the window \"$caption\""
        ;;
    check)
        shipped=$3
        out_dir=$4
        cp "$work/window.png" "$out_dir/screenshot-now.png"
        now_size=$(identify -format '%w x %h' "$work/window.png")
        shipped_size=$(identify -format '%w x %h' "$shipped")
        [[ $now_size == "$shipped_size" ]] ||
            fail "the window is $now_size pixels, $shipped is $shipped_size; run make screenshot"
        differing=$(compare -metric AE -fuzz "$fuzz" "$shipped" "$work/window.png" \
            "$out_dir/screenshot-difference.png" 2>&1 || true)
        # A large count may come in exponent notation.
        [[ $differing =~ ^[0-9.]+(e[+-]?[0-9]+)?$ ]] || fail "compare: $differing"
        differing=$(printf '%.0f' "$differing")
        ((differing <= max_pixels)) ||
            fail "$differing pixels differ from $shipped (at most $max_pixels may);" \
                "see $out_dir/screenshot-now.png and screenshot-difference.png; run make screenshot"
        ok "$shipped shows what the window draws ($differing pixels differ by more than $fuzz)"
        ;;
esac
