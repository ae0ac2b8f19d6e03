#!/bin/sh
# Builds the .deb from the build tree, unpacks it and checks that it installs
# the program like a desktop program: binary, menu entry, icons and AppStream
# data that agree with each other, library dependencies from the scan, the
# documents Debian asks for, and nothing lintian warns about.
# Usage: check-deb.sh CPACK CPACK_CONFIG APP_ID ICONS SIZE...
#   ICONS holds the window's icon pixels, plorex-SIZE.rgba, for each SIZE the
#   package must install as hicolor/SIZExSIZE/apps/plorex.png.
#   (Works in the current directory.)
set -eu

cpack=$1
config=$2
app_id=$3
icons=$4
shift 4
sizes=$*

fail() {
    echo "check-deb: $*" >&2
    exit 1
}

work=$(mktemp -d "$PWD/check-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT

# A directory of our own, so a `make package` run at the same time is not disturbed.
"$cpack" -G DEB --config "$config" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack failed"; }
set -- "$work"/out/*.deb
if [ $# -ne 1 ] || [ ! -f "$1" ]; then fail "expected one .deb, found: $*"; fi
deb=$1

root=$work/root
dpkg -x "$deb" "$root"

bin=$root/usr/bin/plorex
desktop=$root/usr/share/applications/$app_id.desktop
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
svg=$root/usr/share/icons/hicolor/scalable/apps/plorex.svg
doc=$root/usr/share/doc/plorex
manual=$root/usr/share/man/man1/plorex.1.gz
completion=$root/usr/share/bash-completion/completions/plorex
for file in "$bin" "$desktop" "$metainfo" "$svg" "$doc/copyright" "$doc/changelog.gz" "$manual" \
    "$completion"; do
    [ -f "$file" ] || fail "the package lacks ${file#"$root"/}"
done
[ -x "$bin" ] || fail "usr/bin/plorex is not executable"
# The program links nothing of the toolkit; asked for the window, it loads
# the packaged window library (here it then finds no display).
window_library=$root/usr/libexec/plorex/libplorex-window.so
[ -f "$window_library" ] || fail "the package lacks usr/libexec/plorex/libplorex-window.so"
if readelf -d "$bin" | grep NEEDED | grep -q 'libQt'; then
    fail "usr/bin/plorex links the toolkit: $(readelf -d "$bin" | grep NEEDED | tr -s ' ')"
fi
env -u DISPLAY -u WAYLAND_DISPLAY LD_DEBUG=files "$bin" >/dev/null 2>"$work/window.log" || true
loaded=$(sed -n 's/.*file=\(.*libplorex-window\.so\) \[.*dynamically loaded by.*/\1/p' "$work/window.log")
[ -n "$loaded" ] && [ "$(realpath "$loaded")" = "$(realpath "$window_library")" ] ||
    fail "usr/bin/plorex does not load $window_library: '$loaded' $(grep -v '^ *[0-9]*:' "$work/window.log")"

# The menu entry must start the packaged program and find the packaged icons.
grep -qx 'Exec=plorex' "$desktop" || fail "the desktop entry does not run plorex"
grep -qx 'Icon=plorex' "$desktop" || fail "the desktop entry does not use the plorex icon"
# At every size the window offers, a PNG of the window's own pixels.
for size in $sizes; do
    png=usr/share/icons/hicolor/${size}x$size/apps/plorex.png
    [ -f "$root/$png" ] || fail "the package lacks $png"
    case $(file -b "$root/$png") in
        "PNG image data, $size x $size,"*) ;;
        *) fail "$png is not a $size x $size PNG: $(file -b "$root/$png")" ;;
    esac
    convert "$root/$png" -depth 8 rgba:- | cmp -s - "$icons/plorex-$size.rgba" ||
        fail "$png does not show the window's $size-pixel icon ($icons/plorex-$size.rgba)"
done

# As software centres read it: the metainfo in place, its launchable resolved
# against the installed desktop entries.
appstreamcli validate-tree --no-net --strict "$root" || fail "the installed AppStream data is not valid"

# The newest release the metainfo announces is the version being packaged.
version=$(dpkg-deb -f "$deb" Version)
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
[ "$release" = "$version" ] || fail "package version $version, metainfo's newest release '$release'"

depends=$(dpkg-deb -f "$deb" Depends)
case $depends in
    *libqt6*) ;;
    *) fail "Depends lacks the Qt libraries: '$depends'" ;;
esac
# The toolkit's catalogues put its menus in the user's language.
recommends=$(dpkg-deb -f "$deb" Recommends)
case ", $recommends," in
    *", qt6-translations-l10n,"*) ;;
    *) fail "Recommends lacks qt6-translations-l10n: '$recommends'" ;;
esac

# The copyright file is machine-readable and its licence is the tree's.
head -n 1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "usr/share/doc/plorex/copyright is not in the machine-readable format"
grep -qx 'License: Expat' "$doc/copyright" || fail "the copyright file does not name the Expat (MIT) licence"
# The changelog's newest entry is the version being packaged.
changelog_version=$(zcat "$doc/changelog.gz" | sed -n '1s/^plorex (\([^)]*\)).*/\1/p')
[ "$changelog_version" = "$version" ] ||
    fail "package version $version, changelog's newest entry '$changelog_version'"
# Every file in the package carries the time of that entry, not of the build.
zcat "$doc/changelog.gz" >"$work/changelog"
released=$(TZ=UTC date -d "@$(dpkg-parsechangelog -l "$work/changelog" -S Timestamp)" '+%Y-%m-%d %H:%M:%S')
dpkg-deb --fsys-tarfile "$deb" | TZ=UTC tar -tv --full-time >"$work/contents"
stamped=$(awk -v released="$released" '$4 " " $5 != released { print $4, $5, $6 }' "$work/contents")
[ -z "$stamped" ] || fail "files in the package not dated $released, the changelog's: $stamped"

# lintian at its default level: any error or warning fails. It leaves a
# folder of its own behind in the temporary folder: this check's, removed.
TMPDIR=$work lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log" >&2; fail "lintian reports errors or warnings"; }
if grep -E '^(E|W): ' "$work/lintian.log" >&2; then fail "lintian reports errors or warnings"; fi

echo "check-deb: $(basename "$deb") is complete and lintian-clean; Depends: $depends"
