# The rounds of a start-up benchmark read from outside, shared by
# bench/outside_bench.sh (Linux) and bench/windows_bench.sh (Wine), and the
# set-up of bench/start_costs.sh and bench/keys_bench.sh. Sourced after session_lib.sh, with $root the
# source tree; the caller defines read_frame NAME [ARGUMENT...], which runs
# the reader on the program named by the variable NAME and leaves the
# reader's line in $work/out.

# BENCH_DIR TARGET...: configures BENCH_DIR with the benchmarks on and builds
# the TARGETs; a new build directory gets the shipped build type, an existing
# one keeps its own. The log is shown only if the build fails.
build_bench_programs() {
    local bench_dir=$1
    shift
    local configure=(-DPLOREX_BENCH=ON)
    [[ -f $bench_dir/CMakeCache.txt ]] || configure+=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
    if ! { cmake -S "$root" -B "$bench_dir" "${configure[@]}" &&
        cmake --build "$bench_dir" --target "$@" --parallel "$(nproc)"; } \
        >"$work/build.log" 2>&1; then
        cat "$work/build.log" >&2
        fail "the build failed"
    fi
}

# The same environment for both programs: the C numbers and nothing from the
# desktop the script was started from.
use_bench_environment() {
    export LC_ALL=C.UTF-8
    unset QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR \
        QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING \
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON
}

# The session both programs start in: a private session bus, Xvfb, openbox.
start_bench_session() {
    start_session_bus
    start_x_server
    start_window_manager >/dev/null
}

# Prints the value of KEY= from the reader's line.
field() {
    local value
    value=$(sed -n "s/.*\\<$1=\\([-0-9.]*\\).*/\\1/p" "$work/out")
    [[ -n $value ]] || fail "the reader printed no $1: $(cat "$work/out")"
    echo "$value"
}

# "median min max" of the numbers given.
summary_of() {
    printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        print m, v[1], v[NR] }'
}

divide() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.6f", a / b }'; }

# Rotating order: ours first in even rounds, the peer (the anchor unless
# named second) first in odd ones.
order() { (($1 % 2 == 0)) && echo "ours ${2:-anchor}" || echo "${2:-anchor} ours"; }

# ROUNDS RUNS_FILE [ROW_END]: one unrecorded round first, so that the caches
# (pages, fonts, and under Wine the prefix's registry) are warm for both, then
# ROUNDS rotating rounds. Each run is a row of RUNS_FILE (round, program,
# startup_ms, hwm_kib, then ROW_END); fills startup_ours, startup_anchor,
# memory_ours, memory_anchor and the rounds' ratios startup_ratio and
# memory_ratio.
startup_rounds() {
    local rounds=$1 runs_file=$2 row_end=${3:-} round name
    for name in ours anchor; do read_frame "$name"; done
    declare -A startup memory
    startup_ratio=() memory_ratio=() startup_ours=() startup_anchor=() memory_ours=() memory_anchor=()
    for ((round = 0; round < rounds; ++round)); do
        for name in $(order "$round"); do
            read_frame "$name"
            startup[$name]=$(field startup_ms)
            memory[$name]=$(field hwm_kib)
            printf '%s\t%s\t%s\t%s%s\n' "$round" "$name" "${startup[$name]}" "${memory[$name]}" \
                "$row_end" >>"$runs_file"
        done
        startup_ours+=("${startup[ours]}") startup_anchor+=("${startup[anchor]}")
        memory_ours+=("${memory[ours]}") memory_anchor+=("${memory[anchor]}")
        startup_ratio+=("$(divide "${startup[ours]}" "${startup[anchor]}")")
        memory_ratio+=("$(divide "${memory[ours]}" "${memory[anchor]}")")
    done
}
