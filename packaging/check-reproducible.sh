#!/bin/sh
# Builds the .deb twice from copies of the source, as scripts/release-build
# and cpack make it for `make package`, under conditions that differ in all
# the ways two builders' machines do, and fails unless the two packages are
# the same bytes; when they differ, diffoscope shows where.
#
#   the second build's copy lies in another, deeper folder under another
#   name, its files carry another modification time, and it runs
#   - a year and a month later (faketime),
#   - as another user and group (nobody, when run as root; a user without
#     root rights cannot change users, and the check says so),
#   - in Russian (LC_ALL, LANGUAGE; the locale compiled for the check),
#   - under umask 0002 instead of 0022,
#   - in the time zone UTC+14 instead of UTC,
#   - with another HOME, TMPDIR and number of parallel jobs.
#
# Usage: packaging/check-reproducible.sh [--keep DIR] [CMAKE_ARGUMENT...]
#   --keep DIR  make the first build in DIR (made empty first) and leave it
#               there: DIR/a/plorex/build-release. The second build's folder
#               lies under TMPDIR (or /tmp), where its user can reach it, and
#               is removed unless the two packages differ.
#   CMAKE_ARGUMENT  given to both builds (e.g. -DPLOREX_WERROR=ON)
# JOBS: the first build's parallel jobs (default: the processors).
set -eu

source_dir=$(cd "$(dirname "$0")/.." && pwd)
keep=
if [ "${1:-}" = "--keep" ]; then
    keep=${2:?--keep needs a folder}
    shift 2
fi
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

fail() {
    echo "check-reproducible: $*" >&2
    exit 1
}

if [ -n "$keep" ]; then
    rm -rf "$keep"
    mkdir -p "$keep"
    work=$(cd "$keep" && pwd)
else
    work=$(mktemp -d "${TMPDIR:-/tmp}/plorex-reproducible.XXXXXX")
fi
# The second build's folder, which its user must reach.
second=$(mktemp -d "${TMPDIR:-/tmp}/plorex-second-build.XXXXXX")
chmod 755 "$second"
keep_second=false
cleanup() {
    [ -n "$keep" ] || rm -rf "$work"
    if $keep_second; then echo "check-reproducible: the second build is left in $second" >&2; else rm -rf "$second"; fi
}
trap cleanup EXIT

# The source as a checkout holds it: the files git knows and those it does
# not ignore; without git, the tree without its build folders.
copy_source() {
    mkdir -p "$1"
    if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        (cd "$source_dir" && git ls-files --cached --others --exclude-standard |
            while IFS= read -r file; do [ ! -e "$file" ] || printf '%s\n' "$file"; done |
            tar -cf - -T -) | tar -xf - -C "$1"
    else
        (cd "$source_dir" && tar -cf - --exclude='./build*' --exclude=./.git .) | tar -xf - -C "$1"
    fi
}

a=$work/a/plorex
b=$second/another/folder/plorex-1.0.0
copy_source "$a"
copy_source "$b"
# A fresh checkout's files carry the time of the checkout: here three days
# ago (in the past, or make would build everything again at every step).
find "$b" -exec touch -h -d "@$(($(date +%s) - 3 * 86400))" {} +
mkdir -p "$work/a/home" "$work/a/tmp" "$second/home" "$second/tmp"

# The Russian locale, compiled into the check's own folder (the system may
# have none but C).
mkdir -p "$second/locales"
localedef -i ru_RU -f UTF-8 "$second/locales/ru_RU.UTF-8" >/dev/null 2>&1 ||
    [ -d "$second/locales/ru_RU.UTF-8" ] || fail "cannot compile the locale ru_RU.UTF-8 (package locales)"

first_name=$(id -un)
second_name=$first_name
if [ "$(id -u)" -eq 0 ]; then
    second_user=$(id -u nobody 2>/dev/null) || fail "no user nobody to build as"
    second_group=$(id -g nobody)
    chown -R "$second_user:$second_group" "$second"
    as_second_user="setpriv --reuid=$second_user --regid=$second_group --clear-groups"
    second_name=nobody
    users="root and nobody"
else
    as_second_user=
    users="both as $(id -un) (changing users needs root)"
fi
if faketime -f '+400d' true 2>/dev/null; then
    later="faketime -f +400d"
    times="now and 400 days later"
else
    later=
    times="one after the other (no faketime to shift the clock)"
fi
second_jobs=$((jobs > 2 ? jobs / 2 : jobs + 1))

# What each build runs in its copy: the release build and cpack, as
# `make package` does.
build='scripts/release-build --package build-release "$@"'

echo "check-reproducible: building in $a"
(cd "$a" && umask 0022 &&
    env -i PATH="$PATH" HOME="$work/a/home" TMPDIR="$work/a/tmp" USER="$first_name" LOGNAME="$first_name" \
        LANG=C.UTF-8 LC_ALL=C.UTF-8 TZ=UTC JOBS="$jobs" sh -c "$build" build "$@") \
    >"$work/a.log" 2>&1 || { tail -n 40 "$work/a.log" >&2; fail "the first build failed"; }
echo "check-reproducible: building in $b"
# shellcheck disable=SC2086 # the commands are split on purpose
(cd "$b" && umask 0002 &&
    $as_second_user env -i PATH="$PATH" HOME="$second/home" TMPDIR="$second/tmp" USER="$second_name" \
        LOGNAME="$second_name" LOCPATH="$second/locales" LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 LANGUAGE=ru \
        TZ='<+14>-14' JOBS="$second_jobs" FAKETIME_DONT_FAKE_MONOTONIC=1 \
        $later sh -c "$build" build "$@") \
    >"$second/build.log" 2>&1 || { keep_second=true; tail -n 40 "$second/build.log" >&2; fail "the second build failed"; }

set -- "$a"/build-release/*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "the first build made no single .deb: $*"
deb_a=$1
deb_b=$b/build-release/$(basename "$deb_a")
[ -f "$deb_b" ] || fail "the second build made no $(basename "$deb_a")"

conditions="$users; $times; C.UTF-8 and ru_RU.UTF-8; umask 0022 and 0002; UTC and UTC+14; $jobs and $second_jobs jobs"
if ! cmp -s "$deb_a" "$deb_b"; then
    keep_second=true
    if command -v diffoscope >/dev/null 2>&1; then
        diffoscope --text "$second/diffoscope.txt" "$deb_a" "$deb_b" >/dev/null 2>&1 || true
        head -n 150 "$second/diffoscope.txt" >&2
    fi
    fail "two builds of the same source differ ($conditions): $deb_a and $deb_b (diffoscope: $second/diffoscope.txt)"
fi
echo "check-reproducible: $(basename "$deb_a") is the same bytes from $a and $b ($conditions); sha256 $(sha256sum <"$deb_a" | cut -d' ' -f1)"
