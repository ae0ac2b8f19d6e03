/*
 * Checks the two steps of reading the text mode's command line: AsksForText decides whether the
 * arguments ask for text at all, and ParseOptions then gives either Options or a BadInput with a
 * message. The first step is lenient and the second strict, so an argument such as --print with a
 * value passes the first and is refused by the second. Each test runs over a table, and Show puts
 * the arguments of the failing row into the failure message.
 */
#include "text/options.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

using text::Command;
using text::Format;

// The result holds exactly one of the two alternatives; the tests tell them apart with
// std::get_if, which gives null for the other one.
std::variant<text::Options, text::BadInput> Parse(std::vector<std::string_view> arguments) {
    return text::ParseOptions(arguments);
}

// The brackets keep the arguments apart and make blanks visible: "--group" and " 2" show as
// [--group][ 2], and an empty argument as [].
std::string Show(const std::vector<std::string_view>& arguments) {
    std::string shown;
    for (const auto argument : arguments) {
        shown += "[" + std::string(argument) + "]";
    }
    return shown;
}

TEST(Options, OnlyTheTextOptionsAskForTheTextMode) {
    // Without a text option the answer is false, even for an unknown option such as --bogus. One
    // text option anywhere is enough: --maximized with --group=3 gives true, although the parser
    // refuses --maximized as unknown.
    const struct {
        std::vector<std::string_view> arguments;
        bool text;
    } cases[] = {
        {{}, false},
        {{"--maximized"}, false},
        {{"--minimized"}, false},
        {{"-iconic"}, false},
        {{"-platform", "offscreen"}, false},
        {{"--printer"}, false},
        {{"--bogus"}, false},
        {{"--print"}, true},
        {{"--maximized", "--group=3"}, true},
        {{"--all"}, true},
        {{"--format", "csv"}, true},
        {{"--help"}, true},
        {{"--version"}, true},
        {{"--print=now"}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::AsksForText(c.arguments), c.text) << Show(c.arguments);
    }
}

TEST(Options, WhatTheArgumentsAskFor) {
    // Settings that are not named keep their defaults: the Print command, the Text format, and
    // group 1 rather than all. So --group 3 alone already prints, and --all leaves the group at 1.
    // A value may be the next argument or follow an equals sign, and "01" is read as 1.
    const struct {
        std::vector<std::string_view> arguments;
        Command command;
        Format format;
        bool all;
        int group;
    } cases[] = {
        {{"--print"}, Command::Print, Format::Text, false, 1},
        {{"--group", "3"}, Command::Print, Format::Text, false, 3},
        {{"--group=6"}, Command::Print, Format::Text, false, 6},
        {{"--group", "01"}, Command::Print, Format::Text, false, 1},
        {{"--all"}, Command::Print, Format::Text, true, 1},
        {{"--format", "tsv"}, Command::Print, Format::Tsv, false, 1},
        {{"--format=csv", "--all"}, Command::Print, Format::Csv, true, 1},
        {{"--print", "--format", "json", "--group", "5"}, Command::Print, Format::Json, false, 5},
        {{"--print", "--format=text"}, Command::Print, Format::Text, false, 1},
        {{"--help"}, Command::Help, Format::Text, false, 1},
        {{"--version"}, Command::Version, Format::Text, false, 1},
    };
    for (const auto& c : cases) {
        const auto parsed = Parse(c.arguments);
        const auto* options = std::get_if<text::Options>(&parsed);
        // The streamed part is evaluated only when the assertion fails, that is, when parsed holds
        // a BadInput. On success std::get would throw.
        ASSERT_NE(options, nullptr)
            << Show(c.arguments) << ": " << std::get<text::BadInput>(parsed).message;
        // Each column is compared in every row, so an option that disturbs another setting's
        // default is caught too.
        EXPECT_EQ(options->command, c.command) << Show(c.arguments);
        EXPECT_EQ(options->format, c.format) << Show(c.arguments);
        EXPECT_EQ(options->all, c.all) << Show(c.arguments);
        EXPECT_EQ(options->group, c.group) << Show(c.arguments);
    }
}

TEST(Options, BadInputSaysWhatIsWrongAndWhatIsAllowed) {
    // Each message is the required beginning, so one row can spell out the allowed values and the
    // later rows of its kind stop early. A group is digits only: a sign, a blank, a fraction or a
    // hex prefix is refused, and so is a number of 20 digits, too large for 64 bits. Repeating an
    // option is refused even with the same value.
    const struct {
        std::vector<std::string_view> arguments;
        const char* message;
    } cases[] = {
        {{"--print", "--bogus"},
         "unknown option '--bogus' (the options are --print, --group N, --all, --format "
         "text|tsv|csv|json, --help and --version)"},
        {{"--print", "--maximized"}, "unknown option '--maximized' (the options are"},
        {{"--print", "-g"}, "unknown option '-g'"},
        {{"--print", "--"}, "unknown option '--'"},
        {{"--print", "extra"},
         "unexpected argument 'extra' (only --group and --format take a value)"},
        {{"--print", "-"}, "unexpected argument '-'"},
        {{"--group", "2", "3"}, "unexpected argument '3'"},
        {{"--group"}, "option --group needs a group: a whole number from 1 to 6"},
        {{"--group="}, "no group '': --group takes a whole number from 1 to 6"},
        {{"--group", "0"}, "no group '0'"},
        {{"--group", "7"}, "no group '7'"},
        {{"--group", "-1"}, "no group '-1'"},
        {{"--group", "+2"}, "no group '+2'"},
        {{"--group", "2.0"}, "no group '2.0'"},
        {{"--group", " 2"}, "no group ' 2'"},
        {{"--group", "0x2"}, "no group '0x2'"},
        {{"--group", "99999999999999999999"}, "no group '99999999999999999999'"},
        {{"--group", "two"}, "no group 'two'"},
        {{"--group", "1\n2"}, "no group '1\\x0A2'"},
        {{"--format"}, "option --format needs a format: text, tsv, csv or json"},
        {{"--format", "xml"}, "no format 'xml': --format takes text, tsv, csv or json"},
        {{"--format", "CSV"}, "no format 'CSV'"},
        {{"--format="}, "no format ''"},
        {{"--print=yes"}, "option --print takes no value"},
        {{"--all=1"}, "option --all takes no value"},
        {{"--help=me"}, "option --help takes no value"},
        {{"--print", "--print"}, "option --print is given more than once"},
        {{"--group", "1", "--group=2"}, "option --group is given more than once"},
        {{"--format", "csv", "--format", "csv"}, "option --format is given more than once"},
        {{"--group", "2", "--all"},
         "options --group and --all exclude each other: give one of them"},
        {{"--help", "--all"}, "option --help takes no other options"},
        {{"--print", "--version"}, "option --version takes no other options"},
        {{"--help", "--version"}, "option --version takes no other options"},
        {{"--help", "stray"}, "unexpected argument 'stray'"},
    };
    // Some rows break two rules and so fix which one is reported: "--help stray" names the stray
    // argument, not that --help stands alone, and "--help --version" names --version.
    for (const auto& c : cases) {
        const auto parsed = Parse(c.arguments);
        const auto* bad = std::get_if<text::BadInput>(&parsed);
        ASSERT_NE(bad, nullptr) << Show(c.arguments);
        EXPECT_TRUE(bad->message.starts_with(c.message))
            << Show(c.arguments) << ": " << bad->message;
        // A message has to stay on one line whatever the user typed: the line break in "1\n2"
        // comes back as the four characters \x0A.
        EXPECT_EQ(bad->message.find('\n'), std::string::npos) << Show(c.arguments);
    }
}

}  // namespace
