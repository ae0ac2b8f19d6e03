#!/bin/bash
# Runs scripts/install-deps while another process holds one of the package
# manager's locks, as the system's automatic updates do after boot: it must
# say what it waits for, wait until the lock is free and then go on, and give
# up with a message once its limit has passed.
# Only ever a dry run, with a dpkg-query that knows no package (so that every
# package counts as missing and the run reaches apt) and an apt-get that fails
# the test if called at all: nothing is installed. The locks are files of the
# test's own, of the same kind as apt's, so that a real apt or dpkg running
# beside the test (another set-up, automatic updates) cannot disturb it.
# Usage: install_deps_lock_test.sh INSTALL_DEPS
set -euo pipefail

install_deps=$1

source "$(dirname "$0")/../program/session_lib.sh"

mkdir -p "$work/var/lib/apt/lists" "$work/var/lib/dpkg"
lists_lock=$work/var/lib/apt/lists/lock
frontend_lock=$work/var/lib/dpkg/lock-frontend
dpkg_lock=$work/var/lib/dpkg/lock
touch "$lists_lock" "$frontend_lock" "$dpkg_lock"
export INSTALL_DEPS_LISTS_LOCK=$lists_lock INSTALL_DEPS_DPKG_LOCKS="$frontend_lock $dpkg_lock"

mkdir -p "$work/bin"
printf '#!/bin/sh\nexit 1\n' >"$work/bin/dpkg-query"
printf '#!/bin/sh\necho "apt-get was called: $*" >>"%s/apt-get.log"\nexit 1\n' "$work" >"$work/bin/apt-get"
chmod +x "$work/bin/dpkg-query" "$work/bin/apt-get"

# Holds a POSIX write lock on $1, the kind apt and dpkg take, until $2 exists;
# blocks first while someone else holds it. Sets $holder.
hold_lock() {
    /usr/bin/python3 -c '
import fcntl, os, sys, time
with open(sys.argv[1], "r+") as lock:
    fcntl.lockf(lock, fcntl.LOCK_EX)
    open(sys.argv[2] + ".held", "w").close()
    while not os.path.exists(sys.argv[2]):
        time.sleep(0.05)
' "$1" "$2" &
    holder=$!
    pids+=("$holder")
    wait_until "$patience" test -e "$2.held" || fail "could not take $1"
}

# Starts the dry run in the background; sets $run and its output file $out.
start_run() {
    out=$work/run.$1
    PATH=$work/bin:$PATH "$install_deps" --dry-run >"$out" 2>&1 &
    run=$!
    pids+=("$run")
}

# Waits for the run to end; sets $code.
wait_run() {
    code=0
    wait "$run" || code=$?
}

expect_no_apt() {
    [[ ! -e $work/apt-get.log ]] || fail "a dry run called apt: $(cat "$work/apt-get.log")"
}

# Unlocked: the run goes straight through and names both apt commands.
start_run free
wait_run
[[ $code -eq 0 ]] || fail "with no lock held: exit code $code: $(cat "$out")"
grep -q 'would run: apt-get update' "$out" || fail "the dry run does not name the update: $(cat "$out")"
grep -q 'would run: apt-get .*install' "$out" || fail "the dry run does not name the install: $(cat "$out")"
if grep -q 'waiting' "$out"; then fail "waits though no lock is held: $(cat "$out")"; fi
expect_no_apt
ok "with no lock held the dry run goes straight through"

# The lists lock stops `apt-get update`; the front-end and dpkg locks stop
# `apt-get install`. apt's own lock timeout covers only the latter two.
for lock in "$lists_lock" "$frontend_lock" "$dpkg_lock"; do
    name=$(basename "$(dirname "$lock")")-$(basename "$lock")
    hold_lock "$lock" "$work/release.$name"
    start_run "$name"
    says_waiting() { grep -q "waiting .*$lock" "$out"; }
    wait_until "$patience" says_waiting || fail "$lock held: no message that it waits: $(cat "$out")"
    grep -q "process $holder " "$out" || fail "$lock held: the message does not name the holder: $(cat "$out")"
    kill -0 "$run" 2>/dev/null || fail "$lock held: the run ended without waiting: $(cat "$out")"
    touch "$work/release.$name"
    wait_run
    wait "$holder"
    [[ $code -eq 0 ]] || fail "$lock held, then freed: exit code $code: $(cat "$out")"
    grep -q 'would run: apt-get .*install' "$out" || fail "$lock freed: the run did not go on: $(cat "$out")"
    expect_no_apt
    ok "with $lock held the run says so, waits and goes on once it is free"
done

# A lock that stays held past the limit: one message why, exit code 1.
hold_lock "$frontend_lock" "$work/release.limit"
out=$work/run.limit
code=0
PATH=$work/bin:$PATH INSTALL_DEPS_LOCK_WAIT=1 "$install_deps" --dry-run >"$out" 2>&1 || code=$?
touch "$work/release.limit"
wait "$holder"
[[ $code -eq 1 ]] || fail "a lock held past the limit: exit code $code: $(cat "$out")"
grep -q "gave up .*$frontend_lock" "$out" || fail "a lock held past the limit: $(cat "$out")"
expect_no_apt
ok "a lock held past the limit ends the run with exit code 1: $(grep 'gave up' "$out")"

# Other programs' locks coming and going meanwhile, as on a busy machine:
# they move the held one about in the kernel's list of locks, and each run
# still sees it until its limit has passed.
others=()
for other in 1 2 3; do
    /usr/bin/python3 -c '
import fcntl, os, random, sys
files = [open(os.path.join(sys.argv[1], f"other.{sys.argv[3]}.{i}"), "a+") for i in range(100)]
while not os.path.exists(sys.argv[2]):
    fcntl.lockf(random.choice(files), fcntl.LOCK_EX)
    fcntl.lockf(random.choice(files), fcntl.LOCK_UN)
' "$work" "$work/stop.others" "$other" &
    pids+=("$!")
    others+=("$!")
done
hold_lock "$frontend_lock" "$work/release.busy"
for run in 1 2 3 4 5; do
    out=$work/run.busy.$run
    code=0
    PATH=$work/bin:$PATH INSTALL_DEPS_LOCK_WAIT=1 "$install_deps" --dry-run >"$out" 2>&1 || code=$?
    [[ $code -eq 1 ]] && grep -q "gave up .*$frontend_lock" "$out" ||
        fail "other locks coming and going, run $run: exit code $code: $(cat "$out")"
done
touch "$work/release.busy" "$work/stop.others"
wait "$holder" "${others[@]}"
expect_no_apt
ok "with other locks coming and going, five runs in a row see the held one until the limit"
