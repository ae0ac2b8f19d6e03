// The groups' table as text for scripts: the window's caption, row labels and
// value texts in one of four formats. Input and output are Windows-1251
// bytes, as all of the program's texts; charset.h turns them into the
// locale's character set.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "calc/coefficients.h"
#include "text/options.h"

namespace text {

// One group as the window shows it.
struct ShownGroup {
    int number;
    calc::GroupResult result;  // with values: a group of the table
};

// How JSON writes the letters beyond ASCII: as they are, or as \u escapes,
// which every ASCII-based character set holds.
enum class JsonLetters { AsTheyAre, Escaped };

// Returns the groups in the format:
// - Text: for each group the caption, then one "label<TAB>value" line per
//   row; a blank line between groups.
// - Tsv, Csv: a header line, then one line per group: the group, its
//   percentage and the six value texts. Csv separates by ",", quotes a field
//   that holds a comma, a quote or a line break (RFC 4180) and ends its lines
//   with CR LF.
// - Json: an array of one object per group: its number, percentage, caption
//   and rows of label and value; the values are numbers written by the
//   window's number text with ".".
std::string FormatGroups(Format format, std::span<const ShownGroup> groups,
                         JsonLetters letters = JsonLetters::AsTheyAre);

// Returns a CSV field, quoted when it holds ",", '"', CR or LF.
std::string CsvField(std::string_view field);

// Returns a JSON string of Windows-1251 text, with its quotes: still
// Windows-1251 bytes, or ASCII when the letters are escaped.
std::string JsonString(std::string_view text, JsonLetters letters);

// Returns a JSON number: the window's number text with ".".
std::string JsonNumber(double value);

}  // namespace text
