#!/bin/sh
# Installs the build tree into a scratch prefix that already holds files of
# other programs, twice as a user may, and checks that uninstalling leaves
# the prefix exactly as it was.
# Usage: check-install.sh INSTALL_TREE BUILD_DIR ICON_SIZE...
set -eu

install_tree=$1
build=$2
shift 2
icon_sizes=$*

fail() {
    echo "check-install: $*" >&2
    exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
record=$work/record

# Another program's manual page and menu entry: their folders exist already.
mkdir -p "$prefix/share/man/man1" "$prefix/share/applications"
echo ".TH OTHER 1" >"$prefix/share/man/man1/other.1"
echo "[Desktop Entry]" >"$prefix/share/applications/other.desktop"
listing() { (cd "$work" && find prefix -printf '%y %m %p\n' | sort); }
before=$(listing)

"$install_tree" install "$build" "$prefix" "$record" >"$work/install.log" ||
    { cat "$work/install.log" >&2; fail "install failed"; }
"$install_tree" install "$build" "$prefix" "$record" >"$work/install.log" ||
    { cat "$work/install.log" >&2; fail "installing again failed"; }

for file in bin/plorex share/applications/io.github.plorex.Plorex.desktop \
    share/metainfo/io.github.plorex.Plorex.metainfo.xml \
    share/icons/hicolor/scalable/apps/plorex.svg \
    share/man/man1/plorex.1.gz share/doc/plorex/copyright share/doc/plorex/changelog.gz \
    share/bash-completion/completions/plorex; do
    [ -f "$prefix/$file" ] || fail "the installation lacks $file"
done
for size in $icon_sizes; do
    icon=share/icons/hicolor/${size}x$size/apps/plorex.png
    case $(file -b "$prefix/$icon" 2>&1) in
        "PNG image data, $size x $size,"*) ;;
        *) fail "the installation lacks a $size x $size PNG $icon: $(file -b "$prefix/$icon" 2>&1)" ;;
    esac
done
[ -x "$prefix/bin/plorex" ] || fail "bin/plorex is not executable"
zcat "$prefix/share/man/man1/plorex.1.gz" | head -n 1 | grep -q '^\.TH PLOREX 1 ' ||
    fail "share/man/man1/plorex.1.gz is not the manual page"
# The installed program must not lean on the build tree.
if readelf -d "$prefix/bin/plorex" | grep -E 'R(UN)?PATH' | grep -qF "$build"; then
    fail "bin/plorex still searches the build tree for libraries"
fi
# The program itself links nothing of the toolkit; asked for the window, it
# loads the installed window library (here it then finds no display).
window_library=$prefix/libexec/plorex/libplorex-window.so
[ -f "$window_library" ] || fail "the installation lacks libexec/plorex/libplorex-window.so"
if readelf -d "$prefix/bin/plorex" | grep NEEDED | grep -q 'libQt'; then
    fail "bin/plorex links the toolkit: $(readelf -d "$prefix/bin/plorex" | grep NEEDED | tr -s ' ')"
fi
env -u DISPLAY -u WAYLAND_DISPLAY LD_DEBUG=files "$prefix/bin/plorex" >/dev/null 2>"$work/window.log" || true
loaded=$(sed -n 's/.*file=\(.*libplorex-window\.so\) \[.*dynamically loaded by.*/\1/p' "$work/window.log")
[ -n "$loaded" ] && [ "$(realpath "$loaded")" = "$(realpath "$window_library")" ] ||
    fail "bin/plorex does not load $window_library: '$loaded' $(grep -v '^ *[0-9]*:' "$work/window.log")"
echo "check-install: installed under $prefix"

"$install_tree" uninstall "$build" "$record" >"$work/uninstall.log" ||
    { cat "$work/uninstall.log" >&2; fail "uninstall failed"; }
after=$(listing)
if [ "$after" != "$before" ]; then
    printf '%s\n' "$before" >"$work/before"
    printf '%s\n' "$after" >"$work/after"
    diff -u "$work/before" "$work/after" >&2 || true
    fail "uninstall did not leave the prefix as it was"
fi
if "$install_tree" uninstall "$build" "$record" 2>"$work/again.log"; then
    fail "a second uninstall claims to have removed something"
fi
grep -q 'nothing to remove' "$work/again.log" || fail "a second uninstall says: $(cat "$work/again.log")"
echo "check-install: uninstall removed exactly what install put there"
