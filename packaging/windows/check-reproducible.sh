#!/bin/sh
# Builds the Windows zip and installer a second time, with `make windows`
# in a copy of the source, and fails unless both are the same bytes as those
# of the tree's own build; when they differ, diffoscope shows where. The
# second build differs from the first in its folder (another, deeper one
# under another name), the modification time of its files, the clock (400
# days later, with faketime), the locale (Russian), the umask (0002), the
# time zone (UTC+14) and its number of jobs. It runs as the same user: the
# toolkit for Windows is cached in that user's home (scripts/build-qt-windows).
#
# Usage: packaging/windows/check-reproducible.sh WINDOWS_DIR [SCRATCH]
#   WINDOWS_DIR  the tree's Windows build (`make windows`), holding
#                plorex-VERSION-win64.zip and plorex-VERSION-win64-setup.exe
#   SCRATCH      the folder for the copy (made empty first; default: a
#                temporary one, removed at the end)
# The second build runs half as many jobs as there are processors (make's
# JOBS, which the first build may have been given, is not taken).
set -eu

source_dir=$(cd "$(dirname "$0")/../.." && pwd)
windows_dir=${1:?usage: $0 WINDOWS_DIR [SCRATCH]}
scratch=${2:-}

fail() {
    echo "check-reproducible: $*" >&2
    exit 1
}

version=$(sed -n 's/^project(plorex VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
zip=plorex-$version-win64.zip
setup=plorex-$version-win64-setup.exe
for file in "$zip" "$setup"; do
    [ -f "$windows_dir/$file" ] || fail "no $windows_dir/$file: build it with \`make windows\`"
done

if [ -n "$scratch" ]; then
    rm -rf "$scratch"
    mkdir -p "$scratch"
    work=$(cd "$scratch" && pwd)
else
    work=$(mktemp -d "${TMPDIR:-/tmp}/plorex-windows-reproducible.XXXXXX")
    trap 'rm -rf "$work"' EXIT
fi

# The source as a checkout holds it, with the files' times of a checkout
# three days ago (in the past, or make would build everything again).
copy=$work/another/folder/plorex-$version
mkdir -p "$copy"
(cd "$source_dir" && git ls-files --cached --others --exclude-standard |
    while IFS= read -r file; do [ ! -e "$file" ] || printf '%s\n' "$file"; done |
    tar -cf - -T -) | tar -xf - -C "$copy"
find "$copy" -exec touch -h -d "@$(($(date +%s) - 3 * 86400))" {} +

mkdir -p "$work/locales" "$work/tmp"
localedef -i ru_RU -f UTF-8 "$work/locales/ru_RU.UTF-8" >/dev/null 2>&1 ||
    [ -d "$work/locales/ru_RU.UTF-8" ] || fail "cannot compile the locale ru_RU.UTF-8 (package locales)"
if faketime -f '+400d' true 2>/dev/null; then
    later="faketime -f +400d"
    times="400 days later"
else
    later=
    times="later (no faketime to shift the clock)"
fi
processors=$(nproc 2>/dev/null || echo 2)
jobs=$((processors > 2 ? processors / 2 : 1))

echo "check-reproducible: building the Windows zip and installer again in $copy"
# CI, when set, keeps warnings errors as in the first build.
# shellcheck disable=SC2086 # the command is split on purpose
(cd "$copy" && umask 0002 &&
    env -i PATH="$PATH" HOME="$HOME" TMPDIR="$work/tmp" USER="$(id -un)" CI="${CI:-}" \
        PLOREX_QT_WINDOWS_CACHE="${PLOREX_QT_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/plorex}" \
        LOCPATH="$work/locales" LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 LANGUAGE=ru TZ='<+14>-14' \
        FAKETIME_DONT_FAKE_MONOTONIC=1 \
        $later make windows JOBS="$jobs") >"$work/build.log" 2>&1 ||
    { tail -n 40 "$work/build.log" >&2; fail "the second build failed (log: $work/build.log)"; }

conditions="another folder; $times; ru_RU.UTF-8; umask 0002; UTC+14; $jobs jobs"
for file in "$zip" "$setup"; do
    if ! cmp -s "$windows_dir/$file" "$copy/build-windows/$file"; then
        if command -v diffoscope >/dev/null 2>&1; then
            diffoscope --text "$work/diffoscope.txt" "$windows_dir/$file" "$copy/build-windows/$file" \
                >/dev/null 2>&1 || true
            head -n 150 "$work/diffoscope.txt" >&2
        fi
        fail "$file differs between two builds of the same source ($conditions)"
    fi
done
echo "check-reproducible: $zip and $setup are the same bytes from $windows_dir and $copy ($conditions)"
