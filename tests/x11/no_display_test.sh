#!/bin/bash
# Started where no window system can be reached, the program says so in one
# line on stderr and fails, without a crash or a core dump.
# Usage: no_display_test.sh PROGRAM
set -euo pipefail

program=$1
stderr=$(mktemp)
trap 'rm -f "$stderr"' EXIT

check() {
    local what=$1
    shift
    local code=0
    env "$@" "$program" 2>"$stderr" >/dev/null || code=$?
    local lines
    lines=$(wc -l <"$stderr")
    if [[ $code -ne 1 ]]; then
        echo "FAIL: $what: exit code $code (128 and above is a signal)"; cat "$stderr"; exit 1
    fi
    if [[ $lines -ne 1 ]] || ! grep -q "cannot open a window" "$stderr"; then
        echo "FAIL: $what: stderr is not one clear line:"; cat "$stderr"; exit 1
    fi
    echo "ok: $what: $(cat "$stderr")"
}

check "no DISPLAY" -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM
check "a display nobody serves" -u WAYLAND_DISPLAY DISPLAY=:4095 QT_QPA_PLATFORM=xcb
