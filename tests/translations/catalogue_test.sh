#!/bin/bash
# Every text the program marks for translation has a translation in each of
# its catalogues, and no catalogue keeps texts the program no longer has:
# lupdate refreshes a copy of each catalogue from the sources, and the copy
# must have nothing new, unfinished or vanished. The window's design texts
# (its caption, the label's, the row labels, the close button's caption) read
# the same in every language: none of them may be marked.
# Usage: catalogue_test.sh LUPDATE SOURCE_ROOT SOURCE_LIST CATALOGUE...
set -euo pipefail

lupdate=$1 root=$2 sources=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[[ $# -gt 0 ]] || { echo "FAIL: no catalogue given"; exit 1; }

status=0
for catalogue in "$@"; do
    name=$(basename "$catalogue")
    cp "$catalogue" "$work/$name"
    "$lupdate" -silent -I "$root" -locations none -tr-function-alias QT_TRANSLATE_NOOP+=PLOREX_TRANSLATE_NOOP \
        @"$sources" -ts "$work/$name" >"$work/lupdate.log" 2>&1 ||
        { echo "FAIL: $name: lupdate failed:"; cat "$work/lupdate.log"; exit 1; }
    # Warnings name texts lupdate could not place (an unknown class, say).
    if [[ -s $work/lupdate.log ]]; then
        echo "FAIL: $name: lupdate warns:"; cat "$work/lupdate.log"; status=1
    fi
    report=$(python3 - "$work/$name" <<'PY'
import sys
import xml.etree.ElementTree as tree

DESIGN = {"Расчет Plorex", "Label1", "Группа №", "&Close", "Close",
          "tt1=", "tt2=", "%=", "Ta1=", "Ta2=", "T0="}

for context in tree.parse(sys.argv[1]).getroot().iter("context"):
    for message in context.iter("message"):
        if message.findtext("source") in DESIGN:
            print(f"{context.findtext('name')}: {message.findtext('source')!r}: "
                  "a text of the window's design, the same in every language: do not mark it")
            continue
        translation = message.find("translation")
        kind = translation.get("type") if translation is not None else "missing"
        if kind in ("unfinished", "vanished", "obsolete", "missing") or \
                not (translation.text or "").strip():
            what = {"vanished": "no longer in the program",
                    "obsolete": "no longer in the program"}.get(kind, "not translated")
            print(f"{context.findtext('name')}: {message.findtext('source')!r}: {what}")
PY
)
    if [[ -n $report ]]; then
        echo "FAIL: $name (refresh it with the update_translations target):"
        echo "$report"
        status=1
    else
        echo "ok: $name translates all $(grep -c '<source>' "$work/$name") marked texts"
    fi
done
exit $status
