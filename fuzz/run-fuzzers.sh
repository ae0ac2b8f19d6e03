#!/bin/sh
# Runs every fuzz target of BUILD_DIR for SECONDS on a copy of its seed corpus
# (the checked-in corpus does not grow) and prints one summary line per target.
# Fails when a target finds a crash; the input is kept under
# BUILD_DIR/fuzz/artifacts/<target>/ and the target's log beside it.
set -eu

if [ $# -ne 2 ]; then
    echo "usage: $0 BUILD_DIR SECONDS" >&2
    exit 2
fi
build_dir=$1
seconds=$2
corpus_dir=$(cd "$(dirname "$0")" && pwd)/corpus
artifacts=$build_dir/fuzz/artifacts

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# target and the longest input it reads
targets="int_text_fuzzer:4096 float_text_fuzzer:8 group_fuzzer:5"
# The extended type's fuzzer exists where its x87 reference does.
if [ -x "$build_dir/fuzz/extended_fuzzer" ]; then
    targets="$targets extended_fuzzer:22"
fi

# The targets run side by side, each in one process.
for entry in $targets; do
    target=${entry%%:*}
    max_len=${entry#*:}
    binary=$build_dir/fuzz/$target
    if [ ! -x "$binary" ]; then
        echo "$target: $binary is missing; build the target plorex_fuzzers first" >&2
        exit 2
    fi
    cp -R "$corpus_dir/$target" "$work/$target"
    mkdir -p "$artifacts/$target"
    (
        status=0
        "$binary" "$work/$target" -max_total_time="$seconds" -max_len="$max_len" \
            -print_final_stats=1 -artifact_prefix="$artifacts/$target/" \
            >"$artifacts/$target/log" 2>&1 || status=$?
        echo "$status" >"$work/$target.status"
    ) &
done
wait

failed=0
for entry in $targets; do
    target=${entry%%:*}
    log=$artifacts/$target/log
    status=$(cat "$work/$target.status")
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    coverage=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -n 1)
    if [ "$status" -eq 0 ]; then
        echo "$target: ok, ${runs:-?} executions, ${coverage:-no coverage reported}"
    else
        failed=1
        echo "$target: FAILED (exit $status) after ${runs:-?} executions, ${coverage:-?}; see $log"
        grep -E 'ERROR|runtime error|_fuzzer: |terminate called|what\(\)' "$log" | head -n 5 || true
        grep -o "Test unit written to .*" "$log" || true
    fi
done
exit $failed
