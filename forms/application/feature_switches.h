#pragma once

// Features of the start that a benchmark build can switch off one at a time,
// to read what each costs: PLOREX_BENCH_WITHOUT=icon,names,... in the
// environment. Only a build configured with -DPLOREX_BENCH=ON reads it; in
// any other build every feature is on and nothing is read.
#include <string_view>

namespace forms {

#ifdef PLOREX_FEATURE_SWITCHES
bool FeatureSwitchedOff(std::string_view feature);
#else
constexpr bool FeatureSwitchedOff(std::string_view) {
    return false;
}
#endif

}  // namespace forms
