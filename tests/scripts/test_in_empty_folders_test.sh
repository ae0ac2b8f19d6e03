#!/bin/bash
# Runs scripts/test-in-empty-folders on small suites of its own, as `make test`
# runs it on the build's: the tests see empty folders for HOME and TMPDIR and
# none of the caller's runtime or XDG folders; a test that leaves a file in
# either, hidden or not, fails the run, which names the file; a failed test
# fails it too.
# Usage: test_in_empty_folders_test.sh TEST_IN_EMPTY_FOLDERS
set -euo pipefail

runner=$1

source "$(dirname "$0")/../program/session_lib.sh"
# The caller's folders, which the suite must not see (session_lib.sh sets the others).
export XDG_RUNTIME_DIR=$work/runtime XDG_STATE_HOME=$work/state

# A build folder whose ctest suite is NAME COMMAND ...; each command runs in sh.
suite() {
    local folder=$work/$1
    shift
    mkdir -p "$folder"
    while (($#)); do
        printf 'add_test([=[%s]=] sh -c [=[%s]=])\n' "$1" "$2" >>"$folder/CTestTestfile.cmake"
        shift 2
    done
}

# RESULT FOLDER: runs the runner on FOLDER; $work/out gets its output and
# RESULT its exit code.
run() {
    local -n result=$1
    result=0
    "$runner" "$work/$2" >"$work/out" 2>&1 || result=$?
}

suite clean \
    folders 'case $HOME:$TMPDIR in */clean/test-home:*/clean/test-tmp) ;; *) exit 1 ;; esac
        [ -z "$(ls -A "$HOME")" ] && [ -z "$(ls -A "$TMPDIR")" ]' \
    no-xdg '[ -z "${XDG_RUNTIME_DIR+x}${XDG_CONFIG_HOME+x}${XDG_CACHE_HOME+x}${XDG_DATA_HOME+x}${XDG_STATE_HOME+x}" ]' \
    tidy 'touch "$TMPDIR/scratch" && rm "$TMPDIR/scratch"'
run code clean
((code == 0)) || fail "a tidy suite fails the run ($code): $(cat "$work/out")"
ok "a tidy suite passes with empty folders of its own and no XDG folders"

suite untidy \
    home 'mkdir -p "$HOME/.cache" && touch "$HOME/.cache/left"' \
    tmp 'touch "$TMPDIR/left-behind"'
run code untidy
((code == 1)) || fail "leftovers do not fail the run ($code): $(cat "$work/out")"
grep -qx '\./\.cache/left' "$work/out" && grep -qx '\./left-behind' "$work/out" ||
    fail "the leftovers are not named: $(cat "$work/out")"
ok "a file left in the home, hidden, or in the temporary folder fails the run and is named"

suite failing fails 'exit 3'
run code failing
((code != 0)) || fail "a failed test passes the run: $(cat "$work/out")"
! grep -q 'left files' "$work/out" || fail "a failed test is taken for leftovers: $(cat "$work/out")"
ok "a failed test fails the run ($code)"
