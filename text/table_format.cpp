/*
 * Renders a span of calculated groups as one string in the requested format, leaving the writing
 * to the caller. FormatGroups picks the layout: plain text, a separated table shared by Tsv and
 * Csv, or JSON. The text and table layouts print the result's ready-made row texts, while JSON
 * takes the numbers themselves and formats them anew. Row labels, row texts and numbers are
 * matched by index alone, so their orders must agree.
 */
#include "text/table_format.h"

#include <array>

#include "rtl/conversions.h"
#include "rtl/windows_1251.h"
#include "text/hex_digits.h"

namespace text {
namespace {

// The header fields of Tsv and Csv: names for scripts, not translated.
constexpr std::string_view kGroupField = "group";
constexpr std::string_view kPercentField = "percent";

// A row label without its "=": "tt1=" heads the column "tt1".
std::string_view ColumnName(std::string_view label) {
    return label.ends_with('=') ? label.substr(0, label.size() - 1) : label;
}

// A group without values reports 0, so the field is there in every row and object.
std::string Percent(const ShownGroup& group) {
    return rtl::IntToStr(group.result.values ? group.result.values->percent : 0);
}

// The order must follow calc::kRowLabels, as FormatJson pairs the two by index. A label added
// there without a value here would still compile and show 0.
std::array<double, calc::kRowLabels.size()> Numbers(const calc::GroupValues& values) {
    return {values.tt1, values.tt2, values.fraction, values.Ta1, values.Ta2, values.T0};
}

std::string FormatText(std::span<const ShownGroup> groups) {
    std::string out;
    for (const ShownGroup& group : groups) {
        // Comparing addresses finds the first group, so the blank line falls between groups and
        // not before the first.
        if (&group != groups.data()) {
            out += '\n';
        }
        out += group.result.caption;
        out += '\n';
        for (std::size_t row = 0; row < calc::kRowLabels.size(); ++row) {
            out += calc::kRowLabels[row];
            out += '\t';
            out += group.result.texts[row];
            out += '\n';
        }
    }
    return out;
}

// Tsv and Csv: the same table, each field passed through `field`.
template <class Field>
std::string FormatTable(std::span<const ShownGroup> groups, char separator,
                        std::string_view lineEnd, Field field) {
    std::string out;
    // `rest` is generic because the header passes an array of views and the data rows pass the
    // result's texts.
    const auto line = [&](std::string_view first, std::string_view second, const auto& rest) {
        out += field(first);
        out += separator;
        out += field(second);
        for (const auto& value : rest) {
            out += separator;
            out += field(value);
        }
        out += lineEnd;
    };
    std::array<std::string_view, calc::kRowLabels.size()> columns;
    for (std::size_t row = 0; row < columns.size(); ++row) {
        columns[row] = ColumnName(calc::kRowLabels[row]);
    }
    line(kGroupField, kPercentField, columns);
    for (const ShownGroup& group : groups) {
        line(rtl::IntToStr(group.number), Percent(group), group.result.texts);
    }
    return out;
}

std::string FormatJson(std::span<const ShownGroup> groups, JsonLetters letters) {
    std::string out = "[";
    for (const ShownGroup& group : groups) {
        out += &group == groups.data() ? "\n" : ",\n";
        out += "  {\n    \"group\": " + rtl::IntToStr(group.number);
        out += ",\n    \"percent\": " + Percent(group);
        out += ",\n    \"caption\": " + JsonString(group.result.caption, letters);
        out += ",\n    \"rows\": [";
        // Without values the rows are still written, from a default GroupValues, so the object
        // keeps its shape.
        const auto numbers = Numbers(group.result.values.value_or(calc::GroupValues{}));
        for (std::size_t row = 0; row < numbers.size(); ++row) {
            out += row == 0 ? "\n" : ",\n";
            out += "      {\"label\": " + JsonString(calc::kRowLabels[row], letters);
            out += ", \"value\": " + JsonNumber(numbers[row]) + "}";
        }
        out += "\n    ]\n  }";
    }
    // No groups gives "[]" on one line.
    out += groups.empty() ? "]\n" : "\n]\n";
    return out;
}

void AppendEscape(std::string& out, char16_t unit) {
    out += "\\u" + HexDigits(unit, 4, HexLetters::Lower);
}

}  // namespace

std::string FormatGroups(Format format, std::span<const ShownGroup> groups, JsonLetters letters) {
    switch (format) {
        case Format::Text:
            return FormatText(groups);
        case Format::Tsv:
            // The view is returned uncopied: the strings made for a row live until its call to
            // `line` ends. Nothing is escaped, so a field must hold no tab or line break.
            return FormatTable(groups, '\t', "\n", [](std::string_view f) { return f; });
        case Format::Csv:
            return FormatTable(groups, ',', "\r\n", CsvField);
        case Format::Json:
            return FormatJson(groups, letters);
    }
    return {};
}

// Quotes only where needed, doubling inner quotes: a"b becomes "a""b".
std::string CsvField(std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(field);
    }
    std::string quoted = "\"";
    for (const char c : field) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    quoted += '"';
    return quoted;
}

std::string JsonString(std::string_view text, JsonLetters letters) {
    std::string out = "\"";
    for (const char byte : text) {
        // Where char is signed, a byte from 0x80 up would be negative and pass for a control
        // character below.
        const auto code = static_cast<unsigned char>(byte);
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += byte;
        } else if (code < 0x20) {
            AppendEscape(out, code);
        } else if (code >= 0x80 && letters == JsonLetters::Escaped) {
            AppendEscape(out, rtl::DecodeWindows1251(std::string_view(&byte, 1)).front());
        } else {
            out += byte;
        }
    }
    out += '"';
    return out;
}

std::string JsonNumber(double value) {
    // The point is passed explicitly because JSON allows no other decimal separator.
    return rtl::FloatToStr(value, '.');
}

}  // namespace text
