#!/bin/bash
# The window's language from the Windows user's (under Wine, from LANG with
# the locale compiled): the grid's context menu, ours, and the spin box's,
# the toolkit's, in English and in Russian, under Wine in an X session of
# its own. What a menu says is read from its pixels (Wine's accessibility is
# Windows', which nothing here reads), compared across runs:
#   en: the grid's menu picks "Copy All" (second item, arrows and Enter), the
#       clipboard has the table with ".";
#   ru: both menus differ from English; "Copy All" copies the table with ",";
#   ru without the zip's translations/: the spin box's menu is English again
#       (the toolkit's catalogue gone), the grid's still the Russian one (the
#       program's catalogue is built into it).
# Usage: window_language_test.sh ZIP WINE_RUN LOCALES
# LOCALES holds ru_RU.UTF-8 and en_US.UTF-8 compiled (LOCPATH);
# PLOREX_WINEPREFIX names a Wine prefix of the test's own.
set -euo pipefail

zip=$1
wine_run=$2
locales=$3
caption='Расчет Plorex'

# Checked before the library takes it.
wine_prefix=${PLOREX_WINEPREFIX:?a Wine prefix of the test\'s own}
source "$(dirname "$0")/../session_lib.sh"
source "$(dirname "$0")/wine_window_lib.sh"

unpack_program
# The same program without the toolkit's catalogues.
cp -r "$work/unpacked" "$work/bare"
rm -rf "$work"/bare/*/translations
bare_program=$(echo "$work"/bare/*/plorex.exe)
for locale in ru_RU en_US; do
    [[ -d $locales/$locale.UTF-8 ]] || fail "no compiled locale $locale.UTF-8 in $locales"
done
forget_caller_locale
export LOCPATH=$locales

start_black_x_session 1280x800
# The pointer off the window, so that it lights no menu item.
xdotool mousemove 0 0

# The program's windows shown besides the main one: its open menu.
menu_window() {
    local id
    for id in $(xdotool search --onlyvisible --class '^plorex\.exe$' 2>/dev/null); do
        [[ $id == "$window" ]] || { echo "$id"; return 0; }
    done
    return 1
}
# Shown and painted: two pictures in a row the same, of more than one colour.
still() {
    local id=$1 shot=$2 area
    area=$(geometry_of "$id") || return 1
    import -window root -crop "$area" +repage "$shot.next.png" 2>/dev/null || return 1
    (($(convert "$shot.next.png" -format %k info:) >= 2)) || return 1
    if [[ -f $shot ]] && [[ $(compare -metric AE "$shot" "$shot.next.png" null: 2>&1) == 0 ]]; then
        return 0
    fi
    mv "$shot.next.png" "$shot"
    return 1
}
# Opens the context menu of the control with the focus by the menu key and
# keeps its picture in $1.
open_menu() {
    local shot=$1 menu
    rm -f "$shot"
    xdotool key --clearmodifiers Menu
    wait_until "$patience" menu_window || fail "$run: the menu key opens no menu"
    menu=$(menu_window)
    wait_until "$patience" still "$menu" "$shot" || fail "$run: the menu does not settle"
}
no_menu() { ! menu_window; }
same_picture() { [[ $(compare -metric AE "$1" "$2" null: 2>&1) == 0 ]]; }

# run_in NAME LANG PROGRAM SEPARATOR: the menus of one start, kept as
# $work/NAME-grid.png and $work/NAME-spin.png.
run_in() {
    run=$1
    local lang=$2 exe=$3 separator=$4 want
    LANG=$lang what=$run start_wine_window "$exe"

    # The grid's menu on the current cell, then its second item, "Copy All".
    empty_clipboard
    xdotool key --clearmodifiers Tab Tab
    open_menu "$work/$run-grid.png"
    xdotool key --clearmodifiers Down Down Return
    want=$(paste <(expected_row_labels) <(expected_texts 1 | tr . "$separator"))
    wait_until "$patience" clipboard_is "$want" ||
        fail "$run: the grid's menu's second item copied \"$(clipboard)\", not the table \"$want\""
    wait_until "$patience" no_menu || fail "$run: the grid's menu stays open"
    ok "$run: the grid's menu's second item copies the table, with \"$separator\""

    # The spin box's menu, the toolkit's.
    xdotool key --clearmodifiers shift+Tab shift+Tab
    open_menu "$work/$run-spin.png"
    xdotool key --clearmodifiers Escape
    wait_until "$patience" no_menu || fail "$run: Escape leaves the spin box's menu open"
    ok "$run: the spin box's menu opens ($(identify -format %wx%h "$work/$run-spin.png") px)"

    xdotool key --clearmodifiers alt+F4
    end_wine_program "$run: Alt+F4"
}

run_in en en_US.UTF-8 "$program" .
run_in ru ru_RU.UTF-8 "$program" ,
run_in ru-bare ru_RU.UTF-8 "$bare_program" ,

! same_picture "$work/en-grid.png" "$work/ru-grid.png" ||
    fail "in Russian the grid's menu is the English one"
same_picture "$work/ru-bare-grid.png" "$work/ru-grid.png" ||
    fail "without the toolkit's catalogues the grid's menu is not the Russian one: ours went with them"
ok "the grid's menu differs in Russian from English, with and without the toolkit's catalogues"
! same_picture "$work/en-spin.png" "$work/ru-spin.png" ||
    fail "in Russian the spin box's menu is the English one: the toolkit's catalogue is not used"
same_picture "$work/ru-bare-spin.png" "$work/en-spin.png" ||
    fail "without the toolkit's catalogues the spin box's menu is not the English one"
ok "the spin box's menu is the toolkit's Russian, and English without its catalogue"
