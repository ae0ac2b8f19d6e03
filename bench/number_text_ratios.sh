#!/bin/sh
# Runs the number text benchmark with repetitions in random interleaved order
# and prints, for each data set, the median time per value of every peer and
# the ratios of the buffer form FloatToChars to std::to_chars (shortest and
# precision 15, both into a buffer as well) and to snprintf, and of the string
# form FloatToStr to to_chars shortest.
# The ratios come from one run, so that a busy machine slows all peers alike.
#
# Usage: bench/number_text_ratios.sh BUILD_DIR [REPETITIONS]
set -eu

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: $0 BUILD_DIR [REPETITIONS]" >&2
    exit 2
fi
bench="$1/bench/plorex_number_text_bench"
repetitions="${2:-10}"
case "$repetitions" in
    '' | *[!0-9]* | 0 | 1)
        echo "$0: REPETITIONS must be a number of at least 2 (medians need them)" >&2
        exit 2
        ;;
esac
if [ ! -x "$bench" ]; then
    echo "$0: $bench not found; configure with -DPLOREX_BENCH=ON and build it" >&2
    exit 1
fi

json=$(mktemp)
trap 'rm -f "$json"' EXIT
"$bench" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
    --benchmark_enable_random_interleaving=true --benchmark_format=json >"$json"

# The reporter writes one "key": value pair per line; each benchmark's object
# ends with a line holding "}". Keys: run_name "number_text/SET/PEER",
# aggregate_name, and the counter time_per_value in seconds.
awk -v repetitions="$repetitions" '
    BEGIN {
        # As bench/number_text_bench.cpp names them; printed in this order.
        setCount = split("window random", sets, " ")
        peerCount = split("FloatToChars FloatToStr snprintf_15g to_chars_15 to_chars_shortest fmt_15g", peers, " ")
    }
    function value(line) {
        sub(/^[^:]*:[ ]*/, "", line)
        gsub(/[",]/, "", line)
        return line
    }
    /"date":/ { date = value($0) }
    /"num_cpus":/ { cpus = value($0) }
    /"load_avg":/ { load = $0; sub(/^[^[]*\[/, "", load); sub(/\].*/, "", load); gsub(/,/, " ", load) }
    /"run_name":/ { run = value($0) }
    /"aggregate_name":/ { aggregate = value($0) }
    /"time_per_value":/ { seconds = value($0) }
    /^[ ]*}/ {
        if (aggregate == "median" && run != "") {
            split(run, part, "/")
            ns[part[2], part[3]] = seconds * 1e9
        }
        run = ""; aggregate = ""; seconds = ""
    }
    function ratio(set, ours, peer, target,    r) {
        if (!((set, ours) in ns) || !((set, peer) in ns) || ns[set, peer] <= 0) {
            printf "  %12s / %-18s  (not measured)\n", ours, peer
            return
        }
        r = ns[set, ours] / ns[set, peer]
        if (target == "") {
            printf "  %12s / %-18s %7.3f\n", ours, peer, r
        } else {
            printf "  %12s / %-18s %7.3f  (target <= %.3f: %s)\n", ours, peer, r, target,
                   r <= target ? "met" : "MISSED"
        }
    }
    END {
        printf "Number text: median of %d repetitions, CPU ns per value\n", repetitions
        printf "date %s, %s CPUs, load average %s\n", date, cpus, load
        for (s = 1; s <= setCount; ++s) {
            set = sets[s]
            printf "\n%s\n", set
            for (p = 1; p <= peerCount; ++p) {
                if ((set, peers[p]) in ns) {
                    printf "  %-31s %8.1f\n", peers[p], ns[set, peers[p]]
                } else {
                    printf "  %-31s (not measured)\n", peers[p]
                }
            }
            ratio(set, "FloatToChars", "to_chars_shortest", 1)
            ratio(set, "FloatToChars", "to_chars_15", 1)
            ratio(set, "FloatToChars", "snprintf_15g", 1 / 6)
            ratio(set, "FloatToStr", "to_chars_shortest", "")
        }
    }
' "$json"
