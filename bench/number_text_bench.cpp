// The number text of rtl::FloatToChars (into the caller's buffer, as every peer
// but FloatToStr writes) and of its std::string form rtl::FloatToStr against
// the usual ways of writing a double with 15 significant digits, and the
// shortest round-trip text, on two data sets: the 36 numbers the window shows
// (six groups of six coefficients) and random finite doubles from raw bit
// patterns, which reach every exponent.
//
// Every benchmark reports "time_per_value" (CPU seconds per number); run with
// repetitions and compare medians, e.g. with bench/number_text_ratios.sh.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "calc/coefficients.h"
#include "rtl/conversions.h"

namespace {

// Large enough for every text below ("-1.79769313486232e+308" and the like).
constexpr std::size_t kBufferSize = 48;

// tt1, tt2, fraction, Ta1, Ta2 and T0 of every group, as the window shows them.
std::vector<double> WindowValues() {
    std::vector<double> values;
    for (int group = 1; group <= calc::kGroupCount; ++group) {
        const calc::GroupValues v = calc::ComputeGroupValues(group).value();
        values.insert(values.end(), {v.tt1, v.tt2, v.fraction, v.Ta1, v.Ta2, v.T0});
    }
    return values;
}

// Random bit patterns with a fixed seed, so that every run sees the same numbers;
// infinities and NaNs are skipped.
std::vector<double> RandomValues(std::size_t count) {
    std::mt19937_64 random(20261222);
    std::vector<double> values;
    values.reserve(count);
    while (values.size() < count) {
        const double value = std::bit_cast<double>(random());
        if (std::isfinite(value)) {
            values.push_back(value);
        }
    }
    return values;
}

// Each peer writes the text of one value into `buffer` and returns its length;
// FloatToStr's buffer is the std::string it returns, allocation included.
std::size_t WithFloatToChars(char* buffer, double value) {
    const auto result = rtl::FloatToChars(buffer, buffer + kBufferSize, value, '.');
    return static_cast<std::size_t>(result.ptr - buffer);
}

std::size_t WithFloatToStr(char*, double value) {
    std::string text = rtl::FloatToStr(value, '.');
    benchmark::DoNotOptimize(text);
    return text.size();
}

std::size_t WithSnprintf(char* buffer, double value) {
    return static_cast<std::size_t>(std::snprintf(buffer, kBufferSize, "%.15g", value));
}

std::size_t WithToCharsPrecision15(char* buffer, double value) {
    const auto result =
        std::to_chars(buffer, buffer + kBufferSize, value, std::chars_format::general, 15);
    return static_cast<std::size_t>(result.ptr - buffer);
}

std::size_t WithToCharsShortest(char* buffer, double value) {
    const auto result = std::to_chars(buffer, buffer + kBufferSize, value);
    return static_cast<std::size_t>(result.ptr - buffer);
}

std::size_t WithFmt(char* buffer, double value) {
    const auto result = fmt::format_to_n(buffer, kBufferSize, "{:.15g}", value);
    return result.size;
}

using Peer = std::size_t (*)(char*, double);

void WriteTexts(benchmark::State& state, const std::vector<double>& values, Peer peer) {
    char buffer[kBufferSize];
    for (auto _ : state) {
        for (const double value : values) {
            std::size_t length = peer(buffer, value);
            benchmark::DoNotOptimize(buffer);
            benchmark::DoNotOptimize(length);
            benchmark::ClobberMemory();
        }
    }
    const auto count = static_cast<double>(values.size());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
    // Values per second of CPU time, inverted: seconds per value.
    state.counters["time_per_value"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // Built before any benchmark runs and alive until the end of main.
    const std::vector<double> window = WindowValues();
    const std::vector<double> random = RandomValues(4096);
    const struct {
        const char* name;
        const std::vector<double>* values;
    } dataSets[] = {{"window", &window}, {"random", &random}};
    const struct {
        const char* name;
        Peer peer;
    } peers[] = {
        {"FloatToChars", WithFloatToChars},
        {"FloatToStr", WithFloatToStr},
        {"snprintf_15g", WithSnprintf},
        {"to_chars_15", WithToCharsPrecision15},
        {"to_chars_shortest", WithToCharsShortest},
        {"fmt_15g", WithFmt},
    };
    for (const auto& dataSet : dataSets) {
        for (const auto& peer : peers) {
            const std::string name = std::string("number_text/") + dataSet.name + "/" + peer.name;
            benchmark::RegisterBenchmark(
                name.c_str(), [values = dataSet.values, peer = peer.peer](benchmark::State& state) {
                    WriteTexts(state, *values, peer);
                });
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
