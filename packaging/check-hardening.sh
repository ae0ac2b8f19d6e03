#!/bin/sh
# Checks the release build's hardening as Debian checks its packages'. blhc
# reads the build log: every compile has the distribution's CPPFLAGS and
# CXXFLAGS (fortified functions, the strong stack protector, format checks),
# every link its LDFLAGS with full RELRO and immediate binding. lintian -I on
# the package: no hardening tag, no section left that the program does not
# need, and no override but the one the package explains. The program file
# itself, read with readelf: position-independent, RELRO, BIND_NOW, stack
# protector, no .comment; the window library likewise.
#
# Usage: packaging/check-hardening.sh BUILD_DIR
#   BUILD_DIR is a release tree that scripts/release-build built from
#   nothing (its build.log holds every compile and link) and cpack packed.
set -eu

build=${1:?usage: $0 BUILD_DIR}

fail() {
    echo "check-hardening: $*" >&2
    exit 1
}

log=$build/build.log
[ -f "$log" ] || fail "no build log $log: build the tree with scripts/release-build"
set -- "$build"/*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "expected one .deb in $build (cpack -G DEB there), found: $*"
deb=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A build that compiled nothing (an earlier one had) would pass unseen.
compiler='(c\+\+|g\+\+)(-[0-9.]+)? '
compiles=$(grep -c -E "$compiler.* -c " "$log" || true)
[ "$compiles" -gt 0 ] || fail "$log shows no compile: it is not a build from nothing"
links=$(grep -c -E "$compiler.* -o plorex " "$log" || true)
[ "$links" -eq 1 ] || fail "$log shows $links links of the program, not one"
# --debian: Debian's GCC makes position-independent code by itself (checked
# below on the file); --bindnow: immediate binding is required, not guessed.
blhc --debian --bindnow "$log" >"$work/blhc.txt" 2>&1 ||
    { cat "$work/blhc.txt" >&2; fail "blhc finds flags missing in $log"; }

lintian -I --show-overrides "$deb" >"$work/lintian.txt" 2>&1 || true
if grep -E '^[EWI]: ' "$work/lintian.txt" >&2; then
    fail "lintian -I reports the above on $(basename "$deb")"
fi
# The one override, on the program and on the window library: lintian sees no
# fortified call where none was left to make (packaging/lintian-overrides says
# why).
overrides=$(sed -n 's/^O: //p' "$work/lintian.txt")
expected="plorex: hardening-no-fortify-functions [usr/bin/plorex]
plorex: hardening-no-fortify-functions [usr/libexec/plorex/libplorex-window.so]"
[ -z "$overrides" ] || [ "$(echo "$overrides" | sort)" = "$expected" ] ||
    fail "lintian tags overridden beyond the fortified functions: $overrides"

dpkg-deb --fsys-tarfile "$deb" | tar -xf - -C "$work" ./usr/bin/plorex \
    ./usr/libexec/plorex/libplorex-window.so
for file in usr/bin/plorex usr/libexec/plorex/libplorex-window.so; do
    readelf -h -l -d -S -W "$work/$file" >"$work/readelf.txt"
    expect() {
        grep -q -E "$1" "$work/readelf.txt" || fail "$file: $2"
    }
    expect '^ *Type: +DYN ' "not position-independent (PIE)"
    expect '^ *GNU_RELRO ' "no RELRO segment"
    expect '\(FLAGS\) +BIND_NOW' "no immediate binding (BIND_NOW)"
    expect '\(FLAGS_1\) +Flags: NOW' "no immediate binding (FLAGS_1 NOW)"
    if grep -q -F ' .comment ' "$work/readelf.txt"; then fail "$file keeps its .comment section"; fi
    readelf --dyn-syms -W "$work/$file" | grep -q ' __stack_chk_fail@' ||
        fail "$file calls no stack protector (__stack_chk_fail)"
done

echo "check-hardening: $(basename "$deb"): blhc passes $compiles compiles and the link;" \
    "lintian -I reports nothing${overrides:+ (overridden: $overrides)}; PIE, RELRO, BIND_NOW, stack protector"
