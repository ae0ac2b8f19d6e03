#!/bin/bash
# The names the X window carries for window managers, task bars and tools:
# the caption in WM_NAME and _NET_WM_NAME, in every locale the program may
# start in, and the application title (the executable's name, as the title
# rule gives it) as the icon name in WM_ICON_NAME and _NET_WM_ICON_NAME.
# Usage: window_names_test.sh PROGRAM
set -euo pipefail

program=$1
caption='Расчет Plorex'

source "$(dirname "$0")/../session_lib.sh"

# A window property's value as xprop prints it, read in a UTF-8 locale.
property() { LC_ALL=C.UTF-8 xprop -id "$window" -notype "$1" | sed -n 's/^[^=]*= //p'; }

property_is() { [[ $(property "$1") == "$2" ]]; }
# The type the property is written in, as xprop names it: STRING, UTF8_STRING...
property_type() { xprop -id "$window" "$1" | sed -n 's/^[^(=]*(\([^)]*\)) =.*/\1/p'; }
type_is() { [[ $(property_type "$1") == "$2" ]]; }
# A reader takes the bytes as the type says: UTF-8 typed STRING comes out garbled.
expect_type() {
    local what=$1 name=$2 expected=$3
    wait_until 5 type_is "$name" "$expected" ||
        fail "$what: $name is typed $(property_type "$name"), not $expected: $(property "$name")"
}

# The window is found as soon as it exists; its names may follow a moment later.
expect_property() {
    local what=$1 name=$2 expected=$3
    wait_until 5 property_is "$name" "$expected" ||
        fail "$what: $name is $(property "$name"), not $expected"
}

start_x_server
start_window_manager

# The caption, in the locale the tests run in and in those without UTF-8:
# none set, C, POSIX, and one that is not generated on this machine.
locales=("as the tests run" "-u LANG -u LANGUAGE -u LC_ALL -u LC_CTYPE" "LC_ALL=C" "LC_ALL=POSIX"
    "LC_ALL=xx_XX.UTF-8")
for locale in "${locales[@]}"; do
    settings=()
    [[ $locale == "as the tests run" ]] || read -r -a settings <<<"$locale"
    start_program env "${settings[@]}" "$program"
    expect_property "$locale" WM_NAME "\"$caption\""
    expect_property "$locale" _NET_WM_NAME "\"$caption\""
    expect_type "$locale" WM_NAME UTF8_STRING
    expect_type "$locale" _NET_WM_NAME UTF8_STRING
    [[ $(LC_ALL=C.UTF-8 xdotool search --all --pid "$pid" --name "^$caption\$") == "$window" ]] ||
        fail "$locale: xdotool does not find the window by its pid and its name"
    ok "$locale: WM_NAME and _NET_WM_NAME are \"$caption\""
    kill -TERM "$pid"
    expect_clean_exit "SIGTERM ($locale)"
done

# The icon name is the application title; the class stays as it is. The
# ICCCM's WM_ICON_NAME is STRING where Latin-1 holds the title, else
# UTF8_STRING; the EWMH's _NET_WM_ICON_NAME is always UTF8_STRING.
mkdir -p "$work/bin"
copy_program "$program" "$work/bin/PLOREX.BIN"
copy_program "$program" "$work/bin/плорекс.bin"
copy_program "$program" "$work/bin/café.bin"
# café: Latin-1 beyond ASCII, typed STRING, which a reader that asks for
# STRING alone gets.
for case in "$program plorex STRING \"plorex\", \"plorex\"" \
    "$work/bin/PLOREX.BIN Plorex STRING \"PLOREX.BIN\", \"Plorex\"" \
    "$work/bin/café.bin café STRING" \
    "$work/bin/плорекс.bin плорекс UTF8_STRING"; do
    read -r executable title icon_name_type class <<<"$case"
    what=$(basename "$executable")
    start_program "$executable"
    expect_property "$what" WM_ICON_NAME "\"$title\""
    expect_property "$what" _NET_WM_ICON_NAME "\"$title\""
    expect_type "$what" WM_ICON_NAME "$icon_name_type"
    expect_type "$what" _NET_WM_ICON_NAME UTF8_STRING
    if [[ -n $class ]]; then
        [[ $(window_class) == "$class" ]] || fail "$what: WM_CLASS $(window_class)"
    fi
    ok "$what: the icon name is \"$title\" ($icon_name_type, UTF8_STRING)${class:+, WM_CLASS $class}"
    kill -TERM "$pid"
    expect_clean_exit "SIGTERM ($what)"
done
