#!/bin/bash
# What the bash completion offers after each partial command line: only what
# the program takes after what is typed.
# Usage: check-completion.sh COMPLETION_FILE
set -euo pipefail

# shellcheck source=plorex.bash-completion
source "$1"
[[ $(complete -p plorex) == "complete -F _plorex plorex" ]] || { echo "FAIL: not registered"; exit 1; }

failed=0
# check LINE EXPECTED: the words of LINE as bash splits them (the last one
# being completed) and the offers, space-separated.
check() {
    local line=$1 expected=$2
    read -ra COMP_WORDS <<<"$line"
    [[ $line == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _plorex
    local got="${COMPREPLY[*]}"
    if [[ $got == "$expected" ]]; then
        echo "ok: '$line' -> $got"
    else
        echo "FAIL: '$line' -> '$got', not '$expected'"
        failed=1
    fi
}

all="--print --group --all --format --help --version --maximized --minimized -iconic"
check "plorex " "$all"
check "plorex -" "$all"
check "plorex --g" "--group"
check "plorex --f" "--format"
check "plorex --m" "--maximized --minimized"
check "plorex -i" "-iconic"
check "plorex x" ""
# Values, also after "=" (which bash splits off) and after a shortened option.
check "plorex --group " "1 2 3 4 5 6"
check "plorex --group 4" "4"
check "plorex --group =" "1 2 3 4 5 6"
check "plorex --group = " "1 2 3 4 5 6"
check "plorex --gr " "1 2 3 4 5 6"
check "plorex --format = j" "json"
check "plorex --form t" "text tsv"
check "plorex --all --format t" "text tsv"
# The table's options: each once, --group or --all, nothing of the window's.
check "plorex --all " "--print --format"
check "plorex --all --" "--print --format"
check "plorex --print " "--group --all --format"
check "plorex --print --v" ""
check "plorex --group 3 " "--print --format"
check "plorex --group=3 " "--print --format"
check "plorex --group = 3 --format csv " "--print"
check "plorex --format csv --" "--print --group --all"
check "plorex --pr --a --f json " ""
# --help and --version stand alone.
check "plorex --help " ""
check "plorex --help -" ""
check "plorex -h --" ""
check "plorex --vers " ""
# The window: one show command, the toolkit's options with their values.
check "plorex --maximized " ""
check "plorex --max --" ""
check "plorex -iconic -" ""
check "plorex -platform " ""
check "plorex -platform -" ""
check "plorex -platform xcb " "--maximized --minimized -iconic"
check "plorex --display :1 -reverse --m" "--maximized --minimized"
check "plorex -style = fusion -" "--maximized --minimized -iconic"
check "plorex --style=fusion --stylesheet=a.qss -" "--maximized --minimized -iconic"
# After "--", after an argument the program rejects: nothing.
check "plorex -- " ""
check "plorex -- -" ""
check "plorex --prnt " ""
check "plorex file -" ""
exit "$failed"
