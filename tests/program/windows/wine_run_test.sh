#!/bin/bash
# scripts/wine-run on the shared prefix, read through a pipe as ctest reads a
# test program's listing: the output ends when the program does, even when the
# program is the first of its Wine server's life (the one whose standard error
# Wine's own services would otherwise keep open for the server's lifetime).
#
#   wine_run_test.sh WINE_RUN PROGRAM.exe
set -euo pipefail

wine_run=$1
program=$2

work=$(mktemp -d)
cache=$work/cache
prefix=$cache/wine
stop_server() { WINEPREFIX=$prefix wineserver -k 2>/dev/null || true; WINEPREFIX=$prefix wineserver -w || true; }
trap 'stop_server; rm -rf "$work"' EXIT

# A cache of the test's own, holding the toolkit's prefix of the real one, so
# that this prefix is the "shared" one wine-run starts a server for.
mkdir -p "$cache"
ln -s "$("$(dirname "$wine_run")/build-qt-windows" --prefix)" "$cache/"
export PLOREX_QT_WINDOWS_CACHE=$cache
unset PLOREX_WINEPREFIX

"$wine_run" --prepare
stop_server

fail() { echo "FAIL: $*" >&2; exit 1; }

# Two rounds: a server started for the first program, then one found running.
# The output goes into a named pipe, so that once wine-run has returned, the
# processes still holding the pipe's writing end can be named from /proc.
for round in first second; do
    rm -f "$work/out"
    mkfifo "$work/out"
    cat "$work/out" >"$work/listing" &
    reader=$!
    "$wine_run" "$program" --gtest_list_tests >"$work/out" 2>&1
    holders=$(find /proc/[0-9]*/fd -lname "$work/out" 2>/dev/null |
        sed 's|^/proc/\([0-9]*\)/.*|\1|' | sort -u |
        while read -r pid; do tr '\0' ' ' <"/proc/$pid/cmdline"; echo; done || true)
    [[ -z $holders ]] || fail "$round run: its output is held open after it ended, by: $holders"
    wait "$reader"
    grep -q '^  ' "$work/listing" || fail "$round run: no test listing: $(cat "$work/listing")"
    echo "ok: $round run's output ended with the program"
done
