// The coefficient calculation of all six groups: calc::CalculateGroup as the
// window calls it (caption and texts included), its arithmetic alone
// (calc::ComputeGroupValues, which CalculateGroup itself uses), and the six
// number texts of a group on their own.
//
// Every benchmark reports "time_per_group" (CPU seconds per group); run with
// repetitions and compare medians:
//   plorex_calculation_bench --benchmark_repetitions=10
//       --benchmark_report_aggregates_only=true --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "calc/coefficients.h"
#include "rtl/conversions.h"

namespace {

void CountGroups(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * calc::kGroupCount);
    // Groups per second of CPU time, inverted: seconds per group.
    state.counters["time_per_group"] =
        benchmark::Counter(calc::kGroupCount, benchmark::Counter::kIsIterationInvariantRate |
                                                  benchmark::Counter::kInvert);
}

void WithText(benchmark::State& state) {
    for (auto _ : state) {
        for (int group = 1; group <= calc::kGroupCount; ++group) {
            calc::GroupResult result = calc::CalculateGroup(group, '.');
            benchmark::DoNotOptimize(result);
        }
    }
    CountGroups(state);
}
BENCHMARK(WithText)->Name("calculation/with_text");

void WithoutText(benchmark::State& state) {
    for (auto _ : state) {
        for (int group = 1; group <= calc::kGroupCount; ++group) {
            auto values = calc::ComputeGroupValues(group);
            benchmark::DoNotOptimize(values);
        }
    }
    CountGroups(state);
}
BENCHMARK(WithoutText)->Name("calculation/without_text");

// The stored values of every group, worked out once before the loop.
std::array<calc::GroupValues, calc::kGroupCount> AllGroupValues() {
    std::array<calc::GroupValues, calc::kGroupCount> all{};
    for (int group = 1; group <= calc::kGroupCount; ++group) {
        all[static_cast<std::size_t>(group - 1)] = calc::ComputeGroupValues(group).value();
    }
    return all;
}

void TextsOnly(benchmark::State& state) {
    const auto all = AllGroupValues();
    for (auto _ : state) {
        for (const calc::GroupValues& v : all) {
            for (const double value : {v.tt1, v.tt2, v.fraction, v.Ta1, v.Ta2, v.T0}) {
                std::string text = rtl::FloatToStr(value, '.');
                benchmark::DoNotOptimize(text);
            }
        }
    }
    CountGroups(state);
}
BENCHMARK(TextsOnly)->Name("calculation/texts_only");

}  // namespace
