#!/bin/bash
# The real program in the user's language, in an X session: the menus of the
# spin box, the cell editor and the grid as a screen reader reads them
# (menu_language.py), under Russian, English, the C locale and a language
# list whose first language the program does not speak, and once more with
# the toolkit's catalogues out of its reach. The window's own texts stay the
# same in every case.
# Usage: language_test.sh PROGRAM LOCALES   (LOCALES: compiled ru_RU and en_US)
set -euo pipefail

program=$1
locales=$2
caption='Расчет Plorex'
here=$(dirname "$(readlink -f "$0")")

source "$here/../session_lib.sh"

start_accessible_session

# run_in WHAT LANGUAGE PROGRAM ENVIRONMENT...: starts the program with the
# environment (nothing else of the test's locale), reads its menus in
# LANGUAGE (ru or en) and closes it.
run_in() {
    local what=$1 language=$2 binary=$3
    shift 3
    rm -f "$work/listening"
    # The reader listens first: the program learns of listeners at its start.
    /usr/bin/python3 "$here/../menu_language.py" "$(basename "$binary")" "$language" \
        --listening "$work/listening" &
    local reader=$!
    pids+=("$reader")
    wait_until 30 test -e "$work/listening" || fail "$what: the reader did not start"
    start_program env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG LOCPATH="$locales" "$@" "$binary"
    wait "$reader" || fail "$what: the menus are not in the expected language"
    kill -TERM "$pid"
    expect_clean_exit "$what"
}

run_in "LANG=ru_RU.UTF-8" ru "$program" LANG=ru_RU.UTF-8
run_in "LANG=en_US.UTF-8" en "$program" LANG=en_US.UTF-8
run_in "LANG=C" en "$program" LANG=C
run_in "LANGUAGE=de:ru, LANG=en_US.UTF-8" ru "$program" LANGUAGE=de:ru LANG=en_US.UTF-8
run_in "LC_ALL=en_US.UTF-8 over LANG=ru_RU.UTF-8" en "$program" LC_ALL=en_US.UTF-8 LANG=ru_RU.UTF-8
# As gettext has it: LANGUAGE counts only where the messages locale is not C
# or POSIX; the text mode, run here with the display at hand, agrees.
run_in "LANGUAGE=ru, LANG=C" en "$program" LANGUAGE=ru LANG=C
run_in "LANGUAGE=ru, LC_MESSAGES=POSIX, LANG=ru_RU.UTF-8" en "$program" \
    LANGUAGE=ru LC_MESSAGES=POSIX LANG=ru_RU.UTF-8
run_in "LANGUAGE=ru, LANG=en_US.UTF-8" ru "$program" LANGUAGE=ru LANG=en_US.UTF-8
# text_says WHAT EXPECTED VARIABLE...: the text mode's message for group 7,
# in that environment, begins with EXPECTED.
text_says() {
    local what=$1 expected=$2 said
    shift 2
    said=$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG LOCPATH="$locales" "$@" \
        "$program" --group 7 2>&1 >/dev/null || true)
    [[ $said == "$(basename "$program"): $expected"* ]] || fail "$what: the text mode says: $said"
    ok "$what: the text mode says \"$expected...\""
}
text_says "LANGUAGE=ru, LANG=C" "no group '7'" LANGUAGE=ru LANG=C
text_says "LANGUAGE=ru, LC_MESSAGES=POSIX, LANG=ru_RU.UTF-8" "no group '7'" \
    LANGUAGE=ru LC_MESSAGES=POSIX LANG=ru_RU.UTF-8
text_says "LANGUAGE=ru, LANG=en_US.UTF-8" "нет группы '7'" LANGUAGE=ru LANG=en_US.UTF-8

# Without the toolkit's catalogues (qt6-translations-l10n not installed): the
# same program, whose qt.conf puts the toolkit's translations in an empty
# folder. Its own Russian texts remain; the toolkit's menus are English.
mkdir -p "$work/bare/bin" "$work/bare/translations"
copy_program "$program" "$work/bare/bin/$(basename "$program")"
{
    echo "[Paths]"
    echo "Prefix=$(qtpaths6 --query QT_INSTALL_PREFIX)"
    echo "Plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS)"
    echo "Translations=$work/bare/translations"
} >"$work/bare/bin/qt.conf"
bare=$work/bare/bin/$(basename "$program")
run_in "LANG=ru_RU.UTF-8 without the toolkit's catalogues" ru-bare "$bare" LANG=ru_RU.UTF-8
