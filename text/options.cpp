#include "text/options.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "calc/coefficients.h"
#include "text/hex_digits.h"
#include "text/messages.h"

namespace text {
namespace {

// In the order of kOptions.
enum class Option { Print, Group, All, Format, Help, Version };

struct OptionName {
    std::string_view name;
    Option option;
    bool takesValue;
};

constexpr std::array<OptionName, 6> kOptions = {{
    {"--print", Option::Print, false},
    {"--group", Option::Group, true},
    {"--all", Option::All, false},
    {"--format", Option::Format, true},
    {"--help", Option::Help, false},
    {"--version", Option::Version, false},
}};

constexpr std::array<std::pair<std::string_view, Format>, 4> kFormats = {{
    {"text", Format::Text},
    {"tsv", Format::Tsv},
    {"csv", Format::Csv},
    {"json", Format::Json},
}};

// The option an argument names, before any "=value".
const OptionName* FindOption(std::string_view argument) {
    const std::string_view name = argument.substr(0, argument.find('='));
    const auto found = std::ranges::find(kOptions, name, &OptionName::name);
    return found == kOptions.end() ? nullptr : &*found;
}

// An argument as a message quotes it: on one line, control bytes as \xHH.
std::string Quoted(std::string_view argument) {
    std::string quoted;
    for (const char byte : argument) {
        const auto code = static_cast<unsigned char>(byte);
        if (code < 0x20 || code == 0x7F) {
            quoted += "\\x" + HexDigits(code, 2, HexLetters::Upper);
        } else {
            quoted += byte;
        }
    }
    return quoted;
}

// A group number: decimal digits only, naming one of the table's groups.
std::optional<int> ParseGroup(std::string_view value) {
    if (value.empty() || !std::ranges::all_of(value, [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    int group = 0;
    for (const char digit : value) {
        group = std::min(group * 10 + (digit - '0'), calc::kGroupCount + 1);
    }
    if (group < 1 || group > calc::kGroupCount) {
        return std::nullopt;
    }
    return group;
}

std::optional<Format> ParseFormat(std::string_view value) {
    const auto found =
        std::ranges::find(kFormats, value, &std::pair<std::string_view, Format>::first);
    if (found == kFormats.end()) {
        return std::nullopt;
    }
    return found->second;
}

BadInput Bad(std::string_view message, std::string_view value = {}) {
    return BadInput{messages::Fill(message, Quoted(value))};
}

// Sets target to an option's value as parse reads it; returns the message
// `missing` without a value and `bad` for one that parse does not take.
template <class Value>
std::optional<BadInput> SetValue(std::optional<std::string_view> value,
                                 std::optional<Value> (*parse)(std::string_view),
                                 std::string_view missing, std::string_view bad, Value& target) {
    if (!value) {
        return Bad(missing);
    }
    const std::optional<Value> parsed = parse(*value);
    if (!parsed) {
        return Bad(bad, *value);
    }
    target = *parsed;
    return std::nullopt;
}

// Applies one option and its value, if it has one, to options; returns what
// is wrong with them.
std::optional<BadInput> Apply(Option option, std::optional<std::string_view> value,
                              Options& options) {
    switch (option) {
        case Option::Print:
            break;
        case Option::All:
            options.all = true;
            break;
        case Option::Help:
            options.command = Command::Help;
            break;
        case Option::Version:
            options.command = Command::Version;
            break;
        case Option::Group:
            return SetValue(value, ParseGroup, messages::kMissingGroup, messages::kBadGroup,
                            options.group);
        case Option::Format:
            return SetValue(value, ParseFormat, messages::kMissingFormat, messages::kBadFormat,
                            options.format);
    }
    return std::nullopt;
}

}  // namespace

bool IsTextOption(std::string_view argument) {
    return FindOption(argument) != nullptr;
}

bool AsksForText(std::span<const std::string_view> arguments) {
    return std::ranges::any_of(arguments, IsTextOption);
}

std::variant<Options, BadInput> ParseOptions(std::span<const std::string_view> arguments) {
    Options options;
    std::array<bool, kOptions.size()> seen{};
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string_view argument = arguments[index];
        const OptionName* option = FindOption(argument);
        if (option == nullptr) {
            const bool looksLikeOption = argument.size() > 1 && argument.front() == '-';
            return Bad(looksLikeOption ? messages::kUnknownOption : messages::kUnexpectedArgument,
                       argument);
        }
        if (std::exchange(seen[static_cast<std::size_t>(option->option)], true)) {
            return Bad(messages::kGivenTwice, option->name);
        }
        std::optional<std::string_view> value;
        if (const std::size_t equals = argument.find('='); equals != std::string_view::npos) {
            if (!option->takesValue) {
                return Bad(messages::kTakesNoValue, option->name);
            }
            value = argument.substr(equals + 1);
        } else if (option->takesValue && index + 1 < arguments.size()) {
            value = arguments[++index];
        }
        if (auto bad = Apply(option->option, value, options)) {
            return *std::move(bad);
        }
    }
    if (options.command != Command::Print && std::ranges::count(seen, true) > 1) {
        return Bad(messages::kStandsAlone,
                   options.command == Command::Help ? "--help" : "--version");
    }
    if (options.all && seen[static_cast<std::size_t>(Option::Group)]) {
        return Bad(messages::kGroupWithAll);
    }
    return options;
}

}  // namespace text
