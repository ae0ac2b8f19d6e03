#include "calc/coefficients.h"

#include <limits>

#include "calc/_grupus.h"
#include "rtl/conversions.h"

static_assert(std::numeric_limits<long double>::digits == 64,
              "the coefficients are computed in 80-bit extended precision: long double must "
              "have a 64-bit mantissa (x87 extended, as on x86-64 Linux)");

namespace calc {
namespace {

using Extended = long double;

// "Группа №" in Windows-1251.
constexpr std::string_view kGroupWord = "\xC3\xF0\xF3\xEF\xEF\xE0 \xB9";
constexpr std::string_view kCaptionGap = "   ";

// Each product and sum is formed in extended precision and rounded to double
// only here, when the result is stored.
double Store(Extended value) {
    return static_cast<double>(value);
}

GroupValues ComputeValues(std::uint8_t percent) {
    GroupValues v{};
    v.percent = percent;
    const Extended q = Extended{1} - static_cast<Extended>(percent) / Extended{100};
    v.tt1 = Store(q * 4.1L + 4.9L);
    v.tt2 = Store(q * Extended{104} + Extended{14});
    v.fraction = Store(static_cast<Extended>(percent) / Extended{100});
    // From here on the inputs are the stored doubles, widened again.
    v.Ta1 = Store(Extended{v.tt1} + Extended{v.tt2});
    v.Ta2 = Store(Extended{v.tt1} * Extended{v.tt2});
    v.T0 = Store(1.57L * Extended{v.tt1});
    return v;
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
