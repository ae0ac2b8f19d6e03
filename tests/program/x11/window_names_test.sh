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
    [[ $(LC_ALL=C.UTF-8 xdotool search --all --pid "$pid" --name "^$caption\$") == "$window" ]] ||
        fail "$locale: xdotool does not find the window by its pid and its name"
    ok "$locale: WM_NAME and _NET_WM_NAME are \"$caption\""
    kill -TERM "$pid"
    expect_clean_exit "SIGTERM ($locale)"
done

# The icon name is the application title; the class stays as it is.
cp "$program" "$work/PLOREX.BIN"
for case in "$program plorex \"plorex\", \"plorex\"" \
    "$work/PLOREX.BIN Plorex \"PLOREX.BIN\", \"Plorex\""; do
    read -r executable title class <<<"$case"
    start_program "$executable"
    expect_property "$(basename "$executable")" WM_ICON_NAME "\"$title\""
    expect_property "$(basename "$executable")" _NET_WM_ICON_NAME "\"$title\""
    [[ $(window_class) == "$class" ]] || fail "$(basename "$executable"): WM_CLASS $(window_class)"
    ok "$(basename "$executable"): the icon name is \"$title\", WM_CLASS $class"
    kill -TERM "$pid"
    expect_clean_exit "SIGTERM ($(basename "$executable"))"
done
