#!/bin/bash
# The text mode's whole-process time against its floor: a plain C program that
# writes the same bytes (bench/text/floor.c). Beside it, the same text mode
# in a program of its own linking only the text mode and the shared C++
# runtime, the floor's bytes from a program linked against Qt Widgets (what
# loading the toolkit costs alone), and, where given, another build of the
# program (BEFORE, say one from before a change). Each pair runs in turn,
# A B A B; the ratio is the median of the pairs' ratios.
#
# Usage: bench/text_mode_bench.sh [BUILD_DIR [RUNS [BEFORE]]]   (default build-bench, 200)
# The summary also goes to BUILD_DIR/text-mode-bench.txt.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-build-bench}
runs=${2:-200}
before=${3:-}

cmake -S "$root" -B "$build_dir" -DPLOREX_BENCH=ON >/dev/null
cmake --build "$build_dir" --target plorex_text_bench_programs --parallel "$(nproc)" >/dev/null

bin=$build_dir/bench
plorex=$build_dir/window/plorex
pairs=$bin/plorex_spawn_pairs
floor=$bin/plorex_text_floor
# The cases, in the order of PLOREX_TEXT_BENCH_CASES (bench/CMakeLists.txt).
cases=("--print" "--all" "--all --format json")

export LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

# The floor's bytes must be the text mode's, case by case.
programs=("$plorex" ${before:+"$before"} "$bin/plorex_text_only" "$bin/plorex_text_qt_linked")
for index in "${!cases[@]}"; do
    read -ra arguments <<<"${cases[$index]}"
    for program in "$plorex" ${before:+"$before"}; do
        cmp -s <("$program" "${arguments[@]}") <("$floor" "$index") ||
            { echo "text_mode_bench: the floor's bytes differ from $program's for ${cases[$index]}" >&2; exit 1; }
    done
done

summary=$build_dir/text-mode-bench.txt
{
    echo "runs=$runs per program, interleaved; medians; ratio = median of A/B pairs"
    printf '%-22s %-40s %9s %9s %6s\n' case program "A ms" "floor ms" ratio
    for index in "${!cases[@]}"; do
        read -ra arguments <<<"${cases[$index]}"
        for program in "${programs[@]}"; do
            if [[ $program == *qt_linked ]]; then
                a=("$program" "$index")
            else
                a=("$program" "${arguments[@]}")
            fi
            line=$("$pairs" "$runs" 20 "${a[@]}" -- "$floor" "$index")
            wall_a=$(sed -n 's/.*wall_a_ms=\([0-9.]*\).*/\1/p' <<<"$line")
            wall_b=$(sed -n 's/.*wall_b_ms=\([0-9.]*\).*/\1/p' <<<"$line")
            ratio=$(sed -n 's/.*wall_ratio=\([0-9.]*\).*/\1/p' <<<"$line")
            printf '%-22s %-40s %9s %9s %6s\n' "${cases[$index]}" "${program#"$root"/}" \
                "$wall_a" "$wall_b" "$ratio"
        done
    done
} | tee "$summary"
