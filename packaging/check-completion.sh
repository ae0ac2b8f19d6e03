#!/bin/bash
# What the bash completion offers after each partial command line.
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

check "plorex --g" "--group"
check "plorex --f" "--format"
check "plorex --m" "--maximized --minimized"
check "plorex -i" "-iconic"
check "plorex --print --v" "--version"
check "plorex --group " "1 2 3 4 5 6"
check "plorex --group 4" "4"
check "plorex --group =" "1 2 3 4 5 6"
check "plorex --group = " "1 2 3 4 5 6"
check "plorex --format = j" "json"
check "plorex --all --format t" "text tsv"
check "plorex --format csv --" "--print --group --all --format --help --version --maximized --minimized"
check "plorex x" ""
exit "$failed"
