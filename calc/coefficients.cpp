#include "calc/coefficients.h"

#include <array>
#include <bit>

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

// --- The stored values, checked as the program is compiled ------------------

constexpr std::uint8_t ParsePercent(std::string_view entry) {
    std::uint8_t percent = 0;
    for (const char digit : entry) {
        percent = static_cast<std::uint8_t>(percent * 10 + (digit - '0'));
    }
    return percent;
}

using StoredBits = std::array<std::uint64_t, 6>;

// tt1, tt2, fraction, Ta1, Ta2 and T0 of group `group`, as bit patterns.
constexpr StoredBits BitsOfGroup(int group) {
    const GroupValues v =
        ComputeValues(ParsePercent(GroupPercents[static_cast<std::size_t>(group - 1)]));
    return {std::bit_cast<std::uint64_t>(v.tt1),      std::bit_cast<std::uint64_t>(v.tt2),
            std::bit_cast<std::uint64_t>(v.fraction), std::bit_cast<std::uint64_t>(v.Ta1),
            std::bit_cast<std::uint64_t>(v.Ta2),      std::bit_cast<std::uint64_t>(v.T0)};
}

// Worked out with exact rational arithmetic (tests/reference/coefficient_bits.py).
// clang-format off
static_assert(BitsOfGroup(1) == StoredBits{0x401BCCCCCCCCCCCD, 0x4050800000000000, 0x3FE0000000000000, 0x40523CCCCCCCCCCD, 0x407CAB3333333333, 0x4025D2B020C49BA6});
static_assert(BitsOfGroup(2) == StoredBits{0x4016E147AE147AE1, 0x4041666666666666, 0x3FE999999999999A, 0x4044428F5C28F5C2, 0x4068E1CAC083126E, 0x4021F5F6FD21FF2E});
static_assert(BitsOfGroup(3) == StoredBits{0x4018851EB851EB85, 0x404699999999999A, 0x3FE6666666666666, 0x4049AA3D70A3D70B, 0x407151374BC6A7F0, 0x40233F8A0902DE01});
static_assert(BitsOfGroup(4) == StoredBits{0x40153D70A3D70A3D, 0x4038666666666666, 0x3FECCCCCCCCCCCCD, 0x403DB5C28F5C28F5, 0x4060320C49BA5E35, 0x4020AC63F141205B});
static_assert(BitsOfGroup(5) == StoredBits{0x401399999999999A, 0x402C000000000000, 0x3FF0000000000000, 0x4032E66666666666, 0x4051266666666667, 0x401EC5A1CAC08313});
static_assert(BitsOfGroup(6) == StoredBits{0x401D70A3D70A3D71, 0x405319999999999A, 0x3FD999999999999A, 0x4054F0A3D70A3D71, 0x4081926E978D4FE0, 0x40271C432CA57A79});
// clang-format on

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
