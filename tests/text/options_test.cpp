/*
 * Checks the command line from two sides: text::AsksForText decides whether the arguments belong
 * to the text mode or the window, and text::ParseOptions gives either the Options they ask for or
 * a BadInput. Each test walks a table of argument lists without the program's name. Parse wraps
 * the call, Message turns a BadInput into the English text to compare, and Show names the failing
 * row. The two answers have to agree: arguments that parse to Command::Window must not ask for
 * text, and bad input must.
 */
#include "text/options.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "text/messages.h"

namespace {

using text::Command;
using text::Format;

std::variant<text::Options, text::BadInput> Parse(std::vector<std::string_view> arguments) {
    // The vector ends with this call, but its views point at the string literals of the tables, so
    // views kept in the result stay valid.
    return text::ParseOptions(arguments);
}

std::string Show(const std::vector<std::string_view>& arguments) {
    std::string shown;
    for (const auto argument : arguments) {
        // Brackets keep the arguments apart, so that an empty one or one with a space still shows:
        // "--group" and " 2" give "[--group][ 2]".
        shown += "[" + std::string(argument) + "]";
    }
    return shown;
}

// The message as the text mode writes it, in English, before its quoting.
std::string Message(const text::BadInput& bad) {
    // BadInput keeps the message apart from the argument and names that go into it, so the tests
    // compare the filled text.
    return text::messages::Fill(bad.message, bad.argument, bad.names);
}

// The window gets only a command line of its own: its options and the
// toolkit's, each with its value. Everything else is the text mode's, bad
// input included, so that a typo never opens a window.
TEST(Options, OnlyTheWindowsOwnCommandLinesStartTheWindow) {
    // A row is false only if every argument is used up as a window or toolkit option, a value of
    // one, or a closing "--". In "-qwindowtitle --print" the second argument is the title, so the
    // window starts. "--max" can only mean --maximized, while "--m" also fits --minimized and goes
    // to the text mode to be reported. So do a missing value, as in a lone "-display", and window
    // options that exclude each other.
    const struct {
        std::vector<std::string_view> arguments;
        bool text;
    } cases[] = {
        {{}, false},
        {{"--maximized"}, false},
        {{"--minimized"}, false},
        {{"-iconic"}, false},
        {{"--max"}, false},
        {{"--mi"}, false},
        {{"--"}, false},
        {{"--maximized", "--"}, false},
        {{"-platform", "offscreen"}, false},
        {{"--platform", "offscreen"}, false},
        {{"-display", ":1", "-geometry", "300x200", "-reverse", "--maximized"}, false},
        {{"-style=fusion", "-stylesheet", "a.qss", "-qmljsdebugger=port:1"}, false},
        {{"-session", "1_2", "-name", "plorex", "-qwindowtitle", "--print"}, false},
        {{"-fn", "fixed", "-bg", "white", "-sync", "-cmap", "-inputstyle", "onthespot"}, false},
        // Each of the toolkit's options that takes a value takes the next
        // argument, which is then no stray argument of the program's.
        {{"-qwindowgeometry", "300x200+0+0", "-qwindowicon", "plorex.png", "-platformtheme", "gtk3",
          "-platformpluginpath", "plugins", "-plugin", "evdevmouse"},
         false},
        {{"-title",  "t",     "-icon",       "i",   "-visual",     "0x21", "-font", "fixed",
          "-fg",     "black", "-foreground", "red", "-background", "grey", "-btn",  "blue",
          "-button", "blue",  "-ncols",      "16",  "-im",         "ibus"},
         false},
        {{"--printer"}, true},
        {{"--prnt"}, true},
        {{"--frobnicate"}, true},
        {{"--Print"}, true},
        {{"--m"}, true},
        {{"-h"}, true},
        {{"-?"}, true},
        {{"-v"}, true},
        {{"-V"}, true},
        {{"-x"}, true},
        {{"file"}, true},
        {{"-"}, true},
        {{"--", "--maximized"}, true},
        {{"-display"}, true},
        {{"-style=fusion=x", "--print"}, true},
        {{"--platform=offscreen"}, true},
        {{"--maximized", "--minimized"}, true},
        {{"--print"}, true},
        {{"--maximized", "--group=3"}, true},
        {{"--all"}, true},
        {{"--format", "csv"}, true},
        {{"--help"}, true},
        {{"--version"}, true},
        {{"--print=now"}, true},
    };
    for (const auto& c : cases) {
        // Only the choice of mode is checked here, not whether the arguments are valid: "--print"
        // and "--prnt" both give true.
        EXPECT_EQ(text::AsksForText(c.arguments), c.text) << Show(c.arguments);
    }
}

TEST(Options, WhatTheArgumentsAskFor) {
    const struct {
        std::vector<std::string_view> arguments;
        // --group, --all and --format each imply Print, so --print itself may be left out.
        Command command;
        Format format;
        // Set by --all alone, which leaves the group at its default of 1.
        bool all;
        // Stays 1 unless --group is given, for the window, help and version too. A leading zero is
        // accepted and read as decimal, so "01" gives 1.
        int group;
    } cases[] = {
        {{}, Command::Window, Format::Text, false, 1},
        {{"-platform", "offscreen", "--minimized"}, Command::Window, Format::Text, false, 1},
        {{"--print"}, Command::Print, Format::Text, false, 1},
        {{"--group", "3"}, Command::Print, Format::Text, false, 3},
        {{"--group=6"}, Command::Print, Format::Text, false, 6},
        {{"--group", "01"}, Command::Print, Format::Text, false, 1},
        {{"--all"}, Command::Print, Format::Text, true, 1},
        {{"--format", "tsv"}, Command::Print, Format::Tsv, false, 1},
        {{"--format=csv", "--all"}, Command::Print, Format::Csv, true, 1},
        {{"--print", "--format", "json", "--group", "5"}, Command::Print, Format::Json, false, 5},
        {{"--print", "--format=text"}, Command::Print, Format::Text, false, 1},
        // Shortened long options, as GNU getopt takes them.
        {{"--p"}, Command::Print, Format::Text, false, 1},
        {{"--gr", "3"}, Command::Print, Format::Text, false, 3},
        {{"--g=4"}, Command::Print, Format::Text, false, 4},
        {{"--form", "json", "--a"}, Command::Print, Format::Json, true, 1},
        {{"--he"}, Command::Help, Format::Text, false, 1},
        {{"--vers"}, Command::Version, Format::Text, false, 1},
        // "--" ends the options, also where nothing follows it.
        {{"--all", "--"}, Command::Print, Format::Text, true, 1},
        {{"--help"}, Command::Help, Format::Text, false, 1},
        {{"-h"}, Command::Help, Format::Text, false, 1},
        {{"-?"}, Command::Help, Format::Text, false, 1},
        {{"--version"}, Command::Version, Format::Text, false, 1},
        {{"-v"}, Command::Version, Format::Text, false, 1},
        {{"-V", "--"}, Command::Version, Format::Text, false, 1},
    };
    for (const auto& c : cases) {
        const auto parsed = Parse(c.arguments);
        const auto* options = std::get_if<text::Options>(&parsed);
        // Must be an ASSERT, as the lines below dereference the pointer. The std::get in its
        // message runs only on failure, when the variant does hold a BadInput; on a good result it
        // would throw.
        ASSERT_NE(options, nullptr)
            << Show(c.arguments) << ": " << Message(std::get<text::BadInput>(parsed));
        // All four fields are compared in every row, so an option that changed a field it has no
        // business with would show up too.
        EXPECT_EQ(options->command, c.command) << Show(c.arguments);
        EXPECT_EQ(options->format, c.format) << Show(c.arguments);
        EXPECT_EQ(options->all, c.all) << Show(c.arguments);
        EXPECT_EQ(options->group, c.group) << Show(c.arguments);
    }
}

TEST(Options, BadInputSaysWhatIsWrongAndWhatIsAllowed) {
    // The rows also fix which error is reported when several could be. A stray argument comes
    // before the rule that help stands alone: "--help stray" names 'stray'. With "-v -h" it is
    // --help that is named, not the first option. Shortened names are resolved before repeats are
    // looked for, so "--print --pri" counts as --print twice, and "-h --help" as --help twice. The
    // window's options clash with the text mode's in either order.
    const struct {
        std::vector<std::string_view> arguments;
        // Only the beginning of the message: the row for group '0' leaves out the hint on allowed
        // values, which the row for "--group=" spells out once. An unknown option is quoted as
        // typed, value included, as in '--frobnicate=1'.
        const char* message;
    } cases[] = {
        {{"--print", "--bogus"}, "unknown option '--bogus'"},
        {{"--prnt"}, "unknown option '--prnt'"},
        {{"--Print"}, "unknown option '--Print'"},
        {{"--printer"}, "unknown option '--printer'"},
        {{"--frobnicate=1"}, "unknown option '--frobnicate=1'"},
        {{"--print", "-g"}, "unknown option '-g'"},
        {{"-hv"}, "unknown option '-hv'"},
        {{"-iconicc"}, "unknown option '-iconicc'"},
        {{"---print"}, "unknown option '---print'"},
        {{"--plat", "offscreen"}, "unknown option '--plat'"},
        {{"--m"}, "option '--m' is ambiguous: it may be --maximized, --minimized"},
        {{"--=3"}, "option '--' is ambiguous: it may be --print, --group, --all, --format"},
        {{"--print", "--maximized"}, "option '--maximized' is the window's, not for --print"},
        {{"--max", "--gr", "2"}, "option '--max' is the window's, not for --print"},
        {{"-platform", "offscreen", "--print"},
         "option '-platform' is the window's, not for --print"},
        {{"--all", "-reverse"}, "option '-reverse' is the window's, not for --print"},
        {{"-display"}, "option '-display' needs a value"},
        {{"--maximized", "-qwindowtitle"}, "option '-qwindowtitle' needs a value"},
        {{"--print", "extra"}, "unexpected argument 'extra': the program takes only options"},
        {{"extra"}, "unexpected argument 'extra'"},
        {{"--print", "-"}, "unexpected argument '-'"},
        {{"--", "--print"}, "unexpected argument '--print'"},
        {{"--maximized", "--", "-x"}, "unexpected argument '-x'"},
        {{"--print", "--", "--"}, "unexpected argument '--'"},
        {{"--group", "2", "3"}, "unexpected argument '3'"},
        // A value is the next argument whatever it is, as getopt takes it.
        {{"--group", "--"}, "no group '--'"},
        {{"--format", "--all"}, "no format '--all'"},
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
        {{"--format"}, "option --format needs a format: text, tsv, csv or json"},
        {{"--format", "xml"}, "no format 'xml': --format takes text, tsv, csv or json"},
        {{"--format", "CSV"}, "no format 'CSV'"},
        {{"--format="}, "no format ''"},
        {{"--print=yes"}, "option --print takes no value"},
        {{"--pr=yes"}, "option --print takes no value"},
        {{"--all=1"}, "option --all takes no value"},
        {{"--help=me"}, "option --help takes no value"},
        {{"--maximized=1"}, "option --maximized takes no value"},
        {{"--print", "--print"}, "option --print is given more than once"},
        {{"--print", "--pri"}, "option --print is given more than once"},
        {{"--group", "1", "--group=2"}, "option --group is given more than once"},
        {{"--format", "csv", "--format", "csv"}, "option --format is given more than once"},
        {{"-h", "--help"}, "option --help is given more than once"},
        {{"-iconic", "-iconic"}, "option -iconic is given more than once"},
        {{"--group", "2", "--all"},
         "options --group and --all exclude each other: give one of them"},
        {{"--maximized", "--minimized"},
         "options --maximized, --minimized and -iconic exclude each other"},
        {{"--minimized", "-iconic"},
         "options --maximized, --minimized and -iconic exclude each other"},
        {{"--help", "--all"}, "option --help takes no other options"},
        {{"-h", "--maximized"}, "option --help takes no other options"},
        {{"-platform", "xcb", "-?"}, "option --help takes no other options"},
        {{"--print", "--version"}, "option --version takes no other options"},
        {{"-v", "-h"}, "option --help takes no other options"},
        {{"--help", "stray"}, "unexpected argument 'stray'"},
    };
    for (const auto& c : cases) {
        const auto parsed = Parse(c.arguments);
        const auto* bad = std::get_if<text::BadInput>(&parsed);
        // Ends the whole test at the first row that parses without error, since the message below
        // needs the BadInput; a wrong message only marks its row and the loop goes on.
        ASSERT_NE(bad, nullptr) << Show(c.arguments);
        EXPECT_TRUE(Message(*bad).starts_with(c.message))
            << Show(c.arguments) << ": " << Message(*bad);
    }
}

}  // namespace
