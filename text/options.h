// The command line of the text mode: which arguments ask for it, and what
// they ask.
//
//   --print [--group N | --all] [--format text|tsv|csv|json]
//   --help
//   --version
//
// --group, --all and --format imply --print; a value follows its option as
// the next argument or after "=". Every other argument is the window's (its
// show command and the toolkit's options) as long as none of these is given;
// with one of these given, any other argument is bad input.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace text {

enum class Format { Text, Tsv, Csv, Json };

enum class Command { Print, Help, Version };

struct Options {
    Command command = Command::Print;
    Format format = Format::Text;
    bool all = false;  // all six groups, else `group`
    int group = 1;
};

// Bad input: what is wrong and what is allowed, without the program's name.
struct BadInput {
    std::string message;
};

// Returns true when an argument names one of the text mode's options.
bool IsTextOption(std::string_view argument);

// Returns true when any argument names one of the text mode's options.
bool AsksForText(std::span<const std::string_view> arguments);

// Returns what the arguments (the program's name not among them) ask for, or
// the first thing wrong with them.
std::variant<Options, BadInput> ParseOptions(std::span<const std::string_view> arguments);

}  // namespace text
