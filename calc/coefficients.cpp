#include "calc/coefficients.h"

#include <array>

#include "calc/_grupus.h"
#include "rtl/conversions.h"
#include "rtl/extended.h"

namespace calc {
namespace {

using rtl::Extended;

// "Группа №" in Windows-1251.
constexpr std::string_view kGroupWord = "\xC3\xF0\xF3\xEF\xEF\xE0 \xB9";
constexpr std::string_view kCaptionGap = "   ";

// The decimal constants, each the extended value nearest to it: a quotient of
// two integers is rounded once.
constexpr Extended kFourPointOne = Extended(41) / Extended(10);
constexpr Extended kFourPointNine = Extended(49) / Extended(10);
constexpr Extended kOnePointFiftySeven = Extended(157) / Extended(100);

// The percentages' divisor, with its reciprocal worked out once.
constexpr rtl::ExtendedDivisor kHundred(Extended(100));

// Each product and sum is formed in extended precision and rounded to double
// only here, when the result is stored.
constexpr double Store(Extended value) {
    return value.ToDouble();
}

constexpr Extended Widen(double value) {
    return Extended::FromDouble(value);
}

constexpr GroupValues ComputeValues(std::uint8_t percent) {
    const Extended share = Extended(percent) / kHundred;
    const Extended q = Extended(1) - share;
    const double tt1 = Store(q * kFourPointOne + kFourPointNine);
    const double tt2 = Store(q * Extended(104) + Extended(14));
    const double fraction = Store(share);
    // From here on the inputs are the stored doubles, widened again.
    const double Ta1 = Store(Widen(tt1) + Widen(tt2));
    const double Ta2 = Store(Widen(tt1) * Widen(tt2));
    const double T0 = Store(kOnePointFiftySeven * Widen(tt1));
    // Built whole rather than field by field: a wide copy of a struct whose
    // fields were just stored one by one would wait for those stores.
    return GroupValues{percent, tt1, tt2, fraction, Ta1, Ta2, T0};
}

}  // namespace

std::optional<GroupValues> ComputeGroupValues(int group) {
    if (group < 1 || group > kGroupCount) {
        return std::nullopt;
    }
    const std::string_view entry = GroupPercents[static_cast<std::size_t>(group - 1)];
    return ComputeValues(static_cast<std::uint8_t>(rtl::StrToInt(entry)));
}

GroupResult CalculateGroup(int group, char decimalSeparator) {
    GroupResult result;
    result.caption = std::string(kGroupWord) + rtl::IntToStr(group);
    result.values = ComputeGroupValues(group);
    if (!result.values) {
        return result;
    }
    result.caption += kCaptionGap;
    result.caption += GroupPercents[static_cast<std::size_t>(group - 1)];

    const GroupValues& values = *result.values;
    const auto text = [decimalSeparator](double value) {
        return rtl::FloatToStr(value, decimalSeparator);
    };
    result.texts = {text(values.tt1), text(values.tt2), text(values.fraction),
                    text(values.Ta1), text(values.Ta2), text(values.T0)};
    return result;
}

}  // namespace calc
