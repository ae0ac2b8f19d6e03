// The command line: what it asks for, decided before anything of the
// toolkit runs, so that a typo fails the same with and without a display.
//
//   [--maximized | --minimized | -iconic] [toolkit options]   the window
//   --print [--group N | --all] [--format text|tsv|csv|json]   the table
//   --help (-h, -?)
//   --version (-v, -V)
//
// As GNU getopt reads them, a long option may be shortened to any prefix
// that names only one of ours ("--gr" for --group), a value follows its
// option as the next argument or after "=", and "--" ends the options. The
// toolkit's own options (-platform, -display, -style, ... also with "--")
// are the window's, with their values; they are matched whole, as the
// toolkit matches them. --group, --all and --format imply --print; with one
// of them, --help or --version, any argument of the window's is bad input.
// The program takes no arguments besides options.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace text {

enum class Format { Text, Tsv, Csv, Json };

// The window is the text mode's "none of mine": the main block starts it.
enum class Command { Window, Print, Help, Version };

struct Options {
    Command command = Command::Window;
    Format format = Format::Text;
    bool all = false;  // all six groups, else `group`
    int group = 1;
};

// Bad input: one of the texts of messages.h, whose "{0}" stands for an
// argument as the user gave it (the text mode quotes it for the terminal)
// and "{1}", where it has one, for option names.
struct BadInput {
    std::string_view message;
    std::string argument;
    std::string names;
};

// Returns what the arguments (the program's name not among them) ask for, or
// the first thing wrong with them.
std::variant<Options, BadInput> ParseOptions(std::span<const std::string_view> arguments);

// Returns true when the text mode answers the command line: it asks for the
// table, the help or the version, or it is bad input. Otherwise it is the
// window's.
bool AsksForText(std::span<const std::string_view> arguments);

}  // namespace text
