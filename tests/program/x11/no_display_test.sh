#!/bin/bash
# Started where no window system can be had, the program says in one line on
# stderr what failed and why, and fails, without a crash or a core dump.
# Usage: no_display_test.sh PROGRAM
set -euo pipefail

program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A runtime folder of its own, empty: no Wayland compositor listens in it.
runtime="$work/runtime"
mkdir -m 700 "$runtime"

# check WHAT PATTERN ENVIRONMENT...: the program fails with exit code 1 and
# one line on stderr that matches the extended regular expression PATTERN.
# The line is in English unless $lang names another language.
check() {
    local what=$1 pattern=$2
    shift 2
    local code=0
    env -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE -u QT_QPA_PLATFORM -u LANGUAGE -u LC_ALL -u LC_MESSAGES \
        "$@" XDG_RUNTIME_DIR="$runtime" LANG="${lang:-C.UTF-8}" \
        "$program" 2>"$work/stderr" >/dev/null || code=$?
    if [[ $code -ne 1 ]]; then
        echo "FAIL: $what: exit code $code (128 and above is a signal)"; cat "$work/stderr"; exit 1
    fi
    if [[ $(wc -l <"$work/stderr") -ne 1 ]] || ! grep -Eq "$pattern" "$work/stderr"; then
        echo "FAIL: $what: stderr is not one line matching /$pattern/:"; cat "$work/stderr"; exit 1
    fi
    echo "ok: $what: $(cat "$work/stderr")"
}

name=$(basename "$program")
# Unset and set to nothing alike name no display to reach, each said as it is.
check "no DISPLAY" "^$name: cannot open a window: no display is set \(DISPLAY is not set\)$" -u DISPLAY
check "an empty DISPLAY" "^$name: cannot open a window: no display is set \(DISPLAY is empty\)$" DISPLAY=
check "a display nobody serves" \
    "^$name: cannot open a window: the display \":4095\" cannot be reached" DISPLAY=:4095 QT_QPA_PLATFORM=xcb
check "an unknown platform plugin" \
    "^$name: cannot start the window system: the platform plugin \"bogus\" is not installed \(available: .*xcb" \
    QT_QPA_PLATFORM=bogus
# With a list of plugins, each that failed is named with its reason.
check "Wayland, then a display nobody serves" \
    "^$name: cannot start the window system: the platform plugin \"wayland\" failed: .*wl_display.*; the platform plugin \"xcb\" failed: the display \":4095\" cannot be reached$" \
    "QT_QPA_PLATFORM=wayland;xcb" WAYLAND_DISPLAY=no-compositor DISPLAY=:4095
check "Wayland without a compositor" \
    "^$name: cannot start the window system: the platform plugin \"wayland\" failed: .*wl_display" \
    QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=no-compositor
# Said in the user's language, though the toolkit has not started.
lang=ru_RU.UTF-8 check "no DISPLAY, in Russian" \
    "^$name: не удаётся открыть окно: дисплей не задан \(переменная DISPLAY не задана\)$" -u DISPLAY
lang=ru_RU.UTF-8 check "an empty DISPLAY, in Russian" \
    "^$name: не удаётся открыть окно: дисплей не задан \(DISPLAY пуст\)$" DISPLAY=
lang=ru_RU.UTF-8 check "an unknown platform plugin, in Russian" \
    "^$name: не удаётся запустить оконную систему: модуль платформы «bogus» не установлен \(есть: .*xcb" \
    QT_QPA_PLATFORM=bogus
