// The coefficient calculation: a group number becomes the label's caption and
// the six coefficient texts of the window, and the seven numbers behind them.
//
// Every step runs in 80-bit extended precision and each result is rounded to a
// double once, when it is stored; the texts are FloatToStr of the stored
// doubles. Texts are Windows-1251 bytes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace calc {

// The numbers of one group, in the order they are computed.
struct GroupValues {
    std::uint8_t percent;  // the group's table entry, parsed
    double tt1;            // (1 - percent/100) × 4.1 + 4.9
    double tt2;            // (1 - percent/100) × 104 + 14
    double fraction;       // percent / 100
    double Ta1;            // tt1 + tt2
    double Ta2;            // tt1 × tt2
    double T0;             // 1.57 × tt1
};

struct GroupResult {
    std::string caption;                // "Группа №" + number (+ three blanks + entry)
    std::array<std::string, 6> texts;   // tt1, tt2, %, Ta1, Ta2, T0; empty for no group
    std::optional<GroupValues> values;  // empty when the number names no group
};

// The number of groups in the table; groups are numbered from 1.
inline constexpr int kGroupCount = 6;

// The label of each coefficient, in the order of GroupResult::texts: the
// grid's row labels.
inline constexpr std::array<std::string_view, 6> kRowLabels = {
    "tt1=", "tt2=", "%=", "Ta1=", "Ta2=", "T0="};

// Returns the caption, texts and values of group `group`. A number outside
// 1..kGroupCount names no group: the caption is "Группа №" and the number
// alone, the texts are empty and there are no values.
GroupResult CalculateGroup(int group, char decimalSeparator);

// Returns the values of group `group`, or nothing when the number names no
// group: the arithmetic of CalculateGroup without the caption and the texts.
std::optional<GroupValues> ComputeGroupValues(int group);

}  // namespace calc
