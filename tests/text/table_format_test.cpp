#include "text/table_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/coefficients.h"
#include "tests/expected/groups.h"

namespace {

using text::Format;
using text::JsonLetters;

// "Группа №" in Windows-1251, as the captions begin.
const std::string kGroupWord = "\xC3\xF0\xF3\xEF\xEF\xE0 \xB9";

// Keeps the order of the numbers given. The separator goes into the calculation, so it is settled
// before a format sees the groups.
std::vector<text::ShownGroup> Groups(std::initializer_list<int> numbers, char separator) {
    std::vector<text::ShownGroup> groups;
    for (const int number : numbers) {
        groups.push_back({number, calc::CalculateGroup(number, separator)});
    }
    return groups;
}

TEST(TableFormat, EachFormatOfTwoGroupsWithADecimalComma) {
    // The percent column holds the caption's 50, while the % column holds the fraction 0,5. TSV
    // leaves the comma unquoted because its delimiter is a tab. CSV ends its lines with \r\n, the
    // other formats with \n.
    const struct {
        const char* name;
        Format format;
        JsonLetters letters;
        std::string expected;
    } cases[] = {
        {"text", Format::Text, JsonLetters::AsTheyAre,
         kGroupWord +
             "1   50\n"
             "tt1=\t6,95\ntt2=\t66\n%=\t0,5\nTa1=\t72,95\nTa2=\t458,7\nT0=\t10,9115\n"
             "\n" +
             kGroupWord +
             "2   80\n"
             "tt1=\t5,72\ntt2=\t34,8\n%=\t0,8\nTa1=\t40,52\nTa2=\t199,056\nT0=\t8,9804\n"},
        {"tsv", Format::Tsv, JsonLetters::AsTheyAre,
         "group\tpercent\ttt1\ttt2\t%\tTa1\tTa2\tT0\n"
         "1\t50\t6,95\t66\t0,5\t72,95\t458,7\t10,9115\n"
         "2\t80\t5,72\t34,8\t0,8\t40,52\t199,056\t8,9804\n"},
        // Every value with a comma is quoted; 66 is not.
        {"csv", Format::Csv, JsonLetters::AsTheyAre,
         "group,percent,tt1,tt2,%,Ta1,Ta2,T0\r\n"
         "1,50,\"6,95\",66,\"0,5\",\"72,95\",\"458,7\",\"10,9115\"\r\n"
         "2,80,\"5,72\",\"34,8\",\"0,8\",\"40,52\",\"199,056\",\"8,9804\"\r\n"},
        // The numbers have "." whatever the texts have.
        {"json", Format::Json, JsonLetters::AsTheyAre,
         "[\n  {\n    \"group\": 1,\n    \"percent\": 50,\n    \"caption\": \"" + kGroupWord +
             "1   50\",\n    \"rows\": [\n"
             "      {\"label\": \"tt1=\", \"value\": 6.95},\n"
             "      {\"label\": \"tt2=\", \"value\": 66},\n"
             "      {\"label\": \"%=\", \"value\": 0.5},\n"
             "      {\"label\": \"Ta1=\", \"value\": 72.95},\n"
             "      {\"label\": \"Ta2=\", \"value\": 458.7},\n"
             "      {\"label\": \"T0=\", \"value\": 10.9115}\n    ]\n  },\n"
             "  {\n    \"group\": 2,\n    \"percent\": 80,\n    \"caption\": \"" +
             kGroupWord +
             "2   80\",\n    \"rows\": [\n"
             "      {\"label\": \"tt1=\", \"value\": 5.72},\n"
             "      {\"label\": \"tt2=\", \"value\": 34.8},\n"
             "      {\"label\": \"%=\", \"value\": 0.8},\n"
             "      {\"label\": \"Ta1=\", \"value\": 40.52},\n"
             "      {\"label\": \"Ta2=\", \"value\": 199.056},\n"
             "      {\"label\": \"T0=\", \"value\": 8.9804}\n    ]\n  }\n]\n"},
    };
    // One input with commas serves all four rows, so the outputs differ by format alone.
    const auto groups = Groups({1, 2}, ',');
    for (const auto& c : cases) {
        EXPECT_EQ(text::FormatGroups(c.format, groups, c.letters), c.expected) << c.name;
    }
}

TEST(TableFormat, AllSixGroupsInTextAreTheWindowsTextsWithABlankLineBetween) {
    const auto groups = Groups({1, 2, 3, 4, 5, 6}, ',');
    std::string expected;
    for (const auto& group : expected::Groups()) {
        // The blank line goes before each group but the first, so none follows the last one.
        if (!expected.empty()) {
            expected += '\n';
        }
        expected += kGroupWord + std::to_string(group.number) + "   " + group.percent + "\n";
        for (std::size_t row = 0; row < 6; ++row) {
            // The table's texts have a point, as the JSON number test below shows by comparing
            // them unchanged; WithSeparator brings them in line with the comma given to Groups.
            expected += expected::RowLabels()[row] + "\t" +
                        expected::WithSeparator(group.texts[row], ',') + "\n";
        }
    }
    EXPECT_EQ(text::FormatGroups(Format::Text, groups), expected);
}

TEST(TableFormat, CsvQuotesAFieldWithTheDelimiterAQuoteOrALineBreak) {
    // A quoted field is wrapped in quotes and each quote inside is doubled, so a lone quote
    // becomes four. An empty field stays empty, without quotes, and a tab needs none.
    const struct {
        const char* field;
        const char* expected;
    } cases[] = {
        {"", ""},
        {"66", "66"},
        {"6.95", "6.95"},
        {"6,95", "\"6,95\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"\"", "\"\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\rhere", "\"cr\rhere\""},
        {"tab\there", "tab\there"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::CsvField(c.field), c.expected) << c.field;
    }
}

TEST(TableFormat, JsonStringsEscapeQuotesControlsAndOnRequestTheLetters) {
    const struct {
        std::string text;
        JsonLetters letters;
        std::string expected;
    } cases[] = {
        {"tt1=", JsonLetters::AsTheyAre, "\"tt1=\""},
        {"a\"b\\c", JsonLetters::AsTheyAre, "\"a\\\"b\\\\c\""},
        {"tab\tnew\n\x01", JsonLetters::AsTheyAre, "\"tab\\u0009new\\u000a\\u0001\""},
        {kGroupWord + "1", JsonLetters::AsTheyAre, "\"" + kGroupWord + "1\""},
        {kGroupWord + "1", JsonLetters::Escaped,
         "\"\\u0413\\u0440\\u0443\\u043f\\u043f\\u0430 \\u21161\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::JsonString(c.text, c.letters), c.expected) << c.text;
    }
}

TEST(TableFormat, JsonNumbersAreTheWindowsTextsWithAPoint) {
    for (const auto& group : expected::Groups()) {
        const auto values = calc::ComputeGroupValues(group.number).value();
        // The order has to follow the rows of the expected table, because numbers[row] is compared
        // with texts[row].
        const double numbers[] = {values.tt1, values.tt2, values.fraction,
                                  values.Ta1, values.Ta2, values.T0};
        for (std::size_t row = 0; row < 6; ++row) {
            EXPECT_EQ(text::JsonNumber(numbers[row]), group.texts[row])
                << "group " << group.number << " row " << row + 1;
        }
    }
    // The other forms of the number text are JSON numbers too.
    const struct {
        double value;
        const char* expected;
    } forms[] = {{1e15, "1E15"}, {1e-5, "1E-5"}, {-0.25, "-0.25"}, {0.0, "0"}, {-0.0, "0"}};
    // The exponent has neither a plus sign nor leading zeros, and 1E15 is valid JSON without a
    // fraction. Negative zero loses its sign, so both zeros give "0".
    for (const auto& f : forms) {
        EXPECT_EQ(text::JsonNumber(f.value), f.expected) << f.value;
    }
}

}  // namespace
