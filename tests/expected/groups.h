// The expected window contents of every group, read from groups.tsv beside
// this file: the one copy of the row labels, the percentages, the texts and
// the stored bit patterns that the tests compare against.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace expected {

struct Group {
    int number;
    std::string percent;                // the table entry, as the caption shows it
    std::array<std::string, 6> texts;   // tt1, tt2, %, Ta1, Ta2, T0 with "."
    std::array<std::uint64_t, 6> bits;  // the stored doubles of the same
};

// The labels of grid rows 1 to 6.
const std::array<std::string, 6>& RowLabels();

// Groups 1 to 6, in order.
const std::vector<Group>& Groups();

// Returns group n (1 to 6).
const Group& GroupNumber(int n);

// Returns text with every "." replaced by separator.
std::string WithSeparator(std::string text, char separator);

// What the window shows for the number n in UTF-8: the caption ("Группа №n",
// then three spaces and the percentage for a group of the table) and the
// text of row 1 to 6 with the separator (empty for a number outside the table).
std::string Caption(int n);
std::string Text(int n, int row, char separator = '.');

}  // namespace expected
