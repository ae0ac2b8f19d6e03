#!/bin/bash
# The installer as a Windows user meets it, under Wine in a new prefix of the
# test's own: a silent install (/S) for the current user only, the installed
# program run from its folder, then a silent uninstall the way the
# installed-programs list runs it, after which the prefix holds what it held
# before.
# Usage: installer_test.sh SETUP ZIP WINE_RUN EXPECTED_GROUPS
#   SETUP the installer, ZIP the portable zip whose files it must install,
#   WINE_RUN the script that makes the prefix, EXPECTED_GROUPS groups.tsv.
set -euo pipefail

setup=$1
zip=$2
wine_run=$3
groups=$4
caption='Расчет Plorex'
source "$(dirname "$0")/../session_lib.sh"

[[ -f $setup ]] || fail "no installer at $setup: build it with \`make windows\`"
[[ -f $zip ]] || fail "no portable zip at $zip: build it with \`make windows\`"

# Wine's own start-menu integration (winemenubuilder) would copy the shortcut
# into the Unix desktop's menus: off, and HOME a folder of the test's own, so
# that whatever Wine writes outside the prefix shows and nothing reaches the
# real one. The toolkit's cache is still looked up in the caller's.
export XDG_CACHE_HOME=${XDG_CACHE_HOME:-$HOME/.cache}
export HOME=$work/home
mkdir -p "$HOME"
export PLOREX_WINEPREFIX=$work/prefix WINEPREFIX=$work/prefix
export WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
unset DISPLAY WAYLAND_DISPLAY LANGUAGE $(env | sed -n 's/^\(LC_[A-Z_]*\)=.*/\1/p')
export LANG=C.UTF-8
wine_cleanup() {
    timeout 60 wineserver -k 2>/dev/null || true
    cleanup
}
trap wine_cleanup EXIT

# Runs a Windows program in the prefix as a user would: no WINEPATH, so the
# installed program finds its DLLs in its own folder or not at all.
win() { wine "$@" </dev/null; }
# Prints what a Windows command prints, without its CRs.
win_text() { win "$@" | tr -d '\r'; }
# Until every process of the prefix has ended (an uninstaller that hands over
# to its copy returns before the copy is done).
settle() { wineserver --wait; }

"$wine_run" cmd /c exit </dev/null || fail "Wine cannot make a prefix"
settle
local_appdata=$(win_text cmd /c 'echo %LOCALAPPDATA%')
appdata=$(win_text cmd /c 'echo %APPDATA%')
temp=$(win_text cmd /c 'echo %TEMP%')
drive_c=$WINEPREFIX/drive_c
# The Unix path of a path on C:, under drive_c (winepath names it through
# the prefix's dosdevices/c: link).
unix_path() {
    local path
    path=$(winepath -u "$1" 2>/dev/null)
    [[ $path == "$WINEPREFIX/dosdevices/c:/"* ]] || fail "$1 is not on drive C: ($path)"
    echo "$drive_c/${path#"$WINEPREFIX/dosdevices/c:/"}"
}
install_dir="$local_appdata\\Programs\\Plorex"
install_path=$(unix_path "$install_dir")
shortcut_path=$(unix_path "$appdata\\Microsoft\\Windows\\Start Menu\\Programs\\Plorex.lnk")
temp_path=$(unix_path "$temp")
settle

# What the prefix holds: every path under drive_c, and the registry hives'
# keys and values. Wine stamps each key with the time it was written and
# rewrites its device enumeration (Class, DeviceClasses, Enum: the display
# and input devices with their driver dates) for every new server; both are
# Wine's own bookkeeping and are left out.
listing() { (cd "$drive_c" && find . | LC_ALL=C sort); }
hive() {
    awk '
        /^\[/ {
            key = $0; sub(/\] [0-9]+$/, "]", key)
            skip = key ~ /^\[System\\\\CurrentControlSet\\\\(Control\\\\Class|Control\\\\DeviceClasses|Enum)(\\\\|\])/
            if (!skip) print key
            next
        }
        /^#time=/ || /^$/ || NR <= 4 { next }
        !skip { print key "\t" $0 }
    ' "$WINEPREFIX/$1"
}
snapshot() {
    listing >"$work/$1.files"
    hive user.reg >"$work/$1.user"
    hive system.reg >"$work/$1.system"
}
snapshot before
[[ ! -e $install_path ]] || fail "the new prefix already has $install_dir"

# --- Per user, without elevation -------------------------------------------
# Wine grants every program what it asks for, so what Windows would do is
# read from the manifests: "asInvoker" runs with the user's own rights,
# without a UAC prompt ("requireAdministrator" or "highestAvailable" would ask).
execution_level() {
    grep -ao 'requestedExecutionLevel level="[A-Za-z]*"' "$1" | head -n 1 | sed 's/.*level="\(.*\)"/\1/'
}
level=$(execution_level "$setup")
[[ $level == asInvoker ]] || fail "the installer's manifest asks for level \"$level\", not asInvoker"
ok "the installer's manifest asks for no elevation (asInvoker)"

code=0
win "$setup" /S || code=$?
settle
[[ $code -eq 0 ]] || fail "the silent install ended with exit code $code"
ok "the silent install (/S) ends with exit code 0"
snapshot installed

# --- The files: the zip's, in the user's programs folder ---------------------
unpacked=$work/unpacked
/usr/bin/python3 -m zipfile -e "$zip" "$unpacked" || fail "cannot unpack $zip"
zip_top=$(echo "$unpacked"/*)
[[ -d $install_path ]] || fail "nothing installed in $install_dir"
(cd "$zip_top" && find . -type f | LC_ALL=C sort) >"$work/zip.list"
(cd "$install_path" && find . -type f | LC_ALL=C sort) >"$work/installed.list"
(cat "$work/zip.list" && echo ./Uninstall.exe) | LC_ALL=C sort >"$work/wanted.list"
diff "$work/wanted.list" "$work/installed.list" >"$work/list.diff" ||
    fail "$install_dir holds other files than the zip and Uninstall.exe: $(cat "$work/list.diff")"
while read -r file; do
    cmp -s "$zip_top/$file" "$install_path/$file" || fail "$install_dir: $file differs from the zip's"
done <"$work/zip.list"
ok "$install_dir holds the zip's $(wc -l <"$work/zip.list") files, the licences among them, and Uninstall.exe"
level=$(execution_level "$install_path/Uninstall.exe")
[[ $level == asInvoker ]] || fail "the uninstaller's manifest asks for level \"$level\", not asInvoker"
ok "the uninstaller's manifest asks for no elevation (asInvoker)"

# Nothing went anywhere but the user's profile and hive: the only new paths
# are the program's folder (in the user's programs folder) and the shortcut,
# and the machine's hive has not changed.
comm -13 "$work/before.files" "$work/installed.files" |
    grep -v -x -F -e "./${install_path#"$drive_c"/}" -e "./$(dirname "${install_path#"$drive_c"/}")" \
        -e "./${shortcut_path#"$drive_c"/}" |
    grep -v "^\./${install_path#"$drive_c"/}/" >"$work/elsewhere" || true
[[ ! -s $work/elsewhere ]] || fail "the install wrote outside the program's folder: $(head -n 5 "$work/elsewhere")"
diff "$work/before.system" "$work/installed.system" >"$work/system.diff" ||
    fail "the install changed the machine's registry (HKLM): $(head -n 5 "$work/system.diff")"
ok "the install wrote only to the user's profile and the user's registry, nothing for the whole machine"

# --- The Start-menu shortcut -------------------------------------------------
[[ -f $shortcut_path ]] || fail "no shortcut $shortcut_path"
# The link holds its target's path (in UTF-16 as well as in the ANSI code page).
link_text=$(tr -d '\0' <"$shortcut_path")
grep -aiF "$install_dir\\plorex.exe" <<<"$link_text" >/dev/null ||
    fail "the shortcut does not point to $install_dir\\plorex.exe"
ok "the user's Start menu has Plorex.lnk, pointing to $install_dir\\plorex.exe"

# --- The installed-programs entry -------------------------------------------
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Plorex'
win_text reg query "$key" >"$work/key.txt" || fail "no registry key $key"
settle
# Prints the value $1 of the key as "TYPE<TAB>DATA".
value() {
    awk -v name="$1" '{
        line = $0; sub(/^ +/, "", line)
        n = split(line, part, /    /)
        if (part[1] == name) { data = part[3]; for (i = 4; i <= n; i++) data = data "    " part[i]; print part[2] "\t" data }
    }' "$work/key.txt"
}
version=$(sed -n 's/^project(plorex VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../../CMakeLists.txt")
zip_kib=$(find "$zip_top" -type f -printf '%s\n' | awk '{ sum += $1 } END { print int((sum + 1023) / 1024) }')
while IFS='|' read -r name wanted; do
    got=$(value "$name")
    [[ $got == "$wanted" ]] || fail "$key: $name is \"$got\", not \"$wanted\""
done <<EOF
DisplayName|REG_SZ	Plorex
DisplayVersion|REG_SZ	$version
Publisher|REG_SZ	The Plorex developers
DisplayIcon|REG_SZ	$install_dir\\plorex.exe,0
InstallLocation|REG_SZ	$install_dir
UninstallString|REG_SZ	"$install_dir\\Uninstall.exe"
QuietUninstallString|REG_SZ	"$install_dir\\Uninstall.exe" /S
NoModify|REG_DWORD	0x1
NoRepair|REG_DWORD	0x1
EstimatedSize|REG_DWORD	$(printf '0x%x' "$zip_kib")
EOF
ok "$key names Plorex $version, its publisher, icon, folder, size ($zip_kib KiB) and (quiet) uninstaller"

# --- The installed program runs from its folder ------------------------------
expected=$(awk -F'\t' '$1 == "rows" { for (i = 2; i <= 7; i++) label[i] = $i }
    $1 == "group" && $2 == 2 { printf "Группа №2   %s\n", $3; for (i = 4; i <= 9; i++) printf "%s\t%s\n", label[i - 2], $i }' "$groups")
output=$(win_text "$install_dir\\plorex.exe" --print --group 2) || fail "the installed plorex.exe --print --group 2 failed"
settle
[[ $output == "$expected" ]] || fail "the installed plorex.exe --print --group 2 printed:
$output
instead of:
$expected"
ok "the installed plorex.exe --print --group 2 prints group 2 under its caption"

# --- The silent uninstall, as the installed-programs list runs it ------------
quiet=$(value QuietUninstallString | cut -f 2)
uninstaller=$(sed -n 's/^"\([^"]*\)".*/\1/p' <<<"$quiet")
arguments=$(sed -n 's/^"[^"]*" *//p' <<<"$quiet")
code=0
# shellcheck disable=SC2086 # the arguments as Windows splits them: /S
win "$uninstaller" $arguments || code=$?
settle
[[ $code -eq 0 ]] || fail "the silent uninstall ended with exit code $code"
ok "the silent uninstall ($quiet) ends with exit code 0"
snapshot uninstalled

[[ ! -e $install_path ]] || fail "$install_dir is still there: $(cd "$install_path" && find . | head -n 5)"
[[ ! -e $shortcut_path ]] || fail "the shortcut $shortcut_path is still there"
code=0
win reg query "$key" >/dev/null 2>&1 || code=$?
settle
[[ $code -ne 0 ]] || fail "the registry key $key is still there"
ok "the program's folder, the shortcut and the registry key are gone"

# An NSIS uninstaller runs from a copy of itself in %TEMP%\~nsuN.tmp, so that
# it can delete its own file, and leaves that copy to the system to delete at
# the next restart (PendingFileRenameOperations, which Wine lets a user's
# program write). That copy and that value are all that may be new.
temp_rel=./${temp_path#"$drive_c"/}
comm -13 "$work/before.files" "$work/uninstalled.files" |
    grep -v -x -e "$temp_rel/~nsu[0-9A-Za-z]*\.tmp" -e "$temp_rel/~nsu[0-9A-Za-z]*\.tmp/Un\.exe" >"$work/left.new" || true
comm -23 "$work/before.files" "$work/uninstalled.files" >"$work/left.gone"
[[ ! -s $work/left.new && ! -s $work/left.gone ]] ||
    fail "drive_c after the uninstall differs from before the install: new $(head -n 5 "$work/left.new"); gone $(head -n 5 "$work/left.gone")"
diff "$work/before.user" "$work/uninstalled.user" >"$work/user.diff" ||
    fail "the user's registry after the uninstall differs from before the install: $(head -n 10 "$work/user.diff")"
diff "$work/before.system" "$work/uninstalled.system" |
    grep -v -e '^[0-9,]*[acd][0-9,]*$' \
        -e '^> \[System\\\\CurrentControlSet\\\\Control\\\\Session Manager\]	"PendingFileRenameOperations"=str(7):"\(\\\\??\\\\C:\\\\users\\\\[^\\]*\\\\Temp\\\\~nsu[0-9A-Za-z]*\.tmp\(\\\\Un\.exe\)\?\\0\\0\)*"$' \
        >"$work/system.left" || true
[[ ! -s $work/system.left ]] ||
    fail "the machine's registry after the uninstall differs from before the install: $(head -n 10 "$work/system.left")"
[[ -z $(ls -A "$HOME") ]] || fail "Wine wrote outside the prefix: $(cd "$HOME" && find . | head -n 5)"
ok "after the uninstall the prefix holds what it held before (but the uninstaller's own copy in %TEMP%)"
