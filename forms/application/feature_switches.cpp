/*
 * Looks a feature up in a comma-separated environment list, read afresh at each call, in builds
 * that define PLOREX_FEATURE_SWITCHES.
 */
#include "forms/application/feature_switches.h"

#ifdef PLOREX_FEATURE_SWITCHES
#include <cstdlib>

namespace forms {

bool FeatureSwitchedOff(std::string_view feature) {
    const char* list = std::getenv("PLOREX_BENCH_WITHOUT");
    for (std::string_view rest = list != nullptr ? list : ""; !rest.empty();) {
        const std::size_t comma = rest.find(',');
        // Without a comma, npos makes substr take the whole rest.
        if (rest.substr(0, comma) == feature) {
            return true;
        }
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    return false;
}

}  // namespace forms
#endif
