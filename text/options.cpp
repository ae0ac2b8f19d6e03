#include "text/options.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "calc/coefficients.h"
#include "text/messages.h"

namespace text {
namespace {

// In the order of kOptions.
enum class Option { Print, Group, All, Format, Help, Version, Maximized, Minimized, Iconic };

// What an option belongs to: the table, a command that stands alone, or the window.
enum class Kind { Text, Alone, Window };

struct OptionName {
    std::string_view name;
    Option option;
    bool takesValue;
    Kind kind;
};

// Ours, in the canonical spelling that messages name them by. Only the long
// ones ("--...") may be shortened.
constexpr std::array<OptionName, 9> kOptions = {{
    {"--print", Option::Print, false, Kind::Text},
    {"--group", Option::Group, true, Kind::Text},
    {"--all", Option::All, false, Kind::Text},
    {"--format", Option::Format, true, Kind::Text},
    {"--help", Option::Help, false, Kind::Alone},
    {"--version", Option::Version, false, Kind::Alone},
    {"--maximized", Option::Maximized, false, Kind::Window},
    {"--minimized", Option::Minimized, false, Kind::Window},
    {"-iconic", Option::Iconic, false, Kind::Window},
}};

// The short spellings, as Qt programs have them (QCommandLineParser's help
// and version options) and as users of other tools type them.
constexpr std::array<std::pair<std::string_view, Option>, 4> kShortOptions = {{
    {"-h", Option::Help},
    {"-?", Option::Help},
    {"-v", Option::Version},
    {"-V", Option::Version},
}};

// The toolkit's own options, which QGuiApplication, QApplication and the
// platform plugins take from the command line (with one dash or two): those
// with a value take the next argument, and a few also "=value". The last
// group are the traditional X options that Qt documented for X11 before
// Qt 6; Qt 6 ignores them, and a command line that gives them still starts
// the window.
struct ToolkitOption {
    std::string_view name;  // with one dash
    bool takesValue;
    bool takesEquals;  // "-style=fusion"
};

constexpr std::array<ToolkitOption, 37> kToolkitOptions = {{
    {"-platform", true, false},
    {"-platformpluginpath", true, false},
    {"-platformtheme", true, false},
    {"-plugin", true, false},
    {"-qmljsdebugger", true, true},
    {"-qwindowgeometry", true, false},
    {"-qwindowicon", true, false},
    {"-qwindowtitle", true, false},
    {"-reverse", false, false},
    {"-session", true, false},
    {"-style", true, true},
    {"-stylesheet", true, true},
    {"-widgetcount", false, false},
    {"-testability", false, false},
    {"-qdevel", false, false},
    {"-qdebug", false, false},
    // The X platform plugin (xcb).
    {"-display", true, false},
    {"-geometry", true, false},
    {"-title", true, false},
    {"-icon", true, false},
    {"-name", true, false},
    {"-visual", true, false},
    {"-nograb", false, false},
    {"-dograb", false, false},
    // Traditional X options.
    {"-sync", false, false},
    {"-fn", true, false},
    {"-font", true, false},
    {"-bg", true, false},
    {"-background", true, false},
    {"-fg", true, false},
    {"-foreground", true, false},
    {"-btn", true, false},
    {"-button", true, false},
    {"-ncols", true, false},
    {"-cmap", false, false},
    {"-im", true, false},
    {"-inputstyle", true, false},
}};

constexpr std::array<std::pair<std::string_view, Format>, 4> kFormats = {{
    {"text", Format::Text},
    {"tsv", Format::Tsv},
    {"csv", Format::Csv},
    {"json", Format::Json},
}};

const OptionName& NameOf(Option option) {
    return kOptions[static_cast<std::size_t>(option)];
}

// The toolkit's option an argument names: matched whole, as the toolkit
// does, after it drops one dash of two.
const ToolkitOption* FindToolkitOption(std::string_view argument) {
    if (argument.starts_with("--")) {
        argument.remove_prefix(1);
    }
    const auto named = [argument](const ToolkitOption& option) {
        return argument == option.name ||
               (option.takesEquals && argument.starts_with(option.name) &&
                argument.substr(option.name.size()).starts_with('='));
    };
    const auto found = std::ranges::find_if(kToolkitOptions, named);
    return found == kToolkitOptions.end() ? nullptr : &*found;
}

// The result of looking up one of our options: found, unknown, or a prefix
// of several (whose names it lists).
struct Lookup {
    const OptionName* option = nullptr;
    std::string candidates;
};

// A long option whole or shortened, before any "=value"; a short one whole.
Lookup FindOption(std::string_view argument) {
    for (const auto& [name, option] : kShortOptions) {
        if (argument == name) {
            return {&NameOf(option), {}};
        }
    }
    if (argument == NameOf(Option::Iconic).name) {
        return {&NameOf(Option::Iconic), {}};
    }
    if (!argument.starts_with("--")) {
        return {};
    }
    const std::string_view name = argument.substr(0, argument.find('='));
    Lookup lookup;
    int matches = 0;
    for (const OptionName& option : kOptions) {
        if (option.name == name) {
            return {&option, {}};
        }
        if (option.name.starts_with("--") && option.name.starts_with(name)) {
            lookup.option = &option;
            lookup.candidates += (matches++ == 0 ? "" : ", ") + std::string(option.name);
        }
    }
    if (matches > 1) {
        lookup.option = nullptr;
    } else {
        lookup.candidates.clear();
    }
    return lookup;
}

// A group number: decimal digits only, naming one of the table's groups.
std::optional<int> ParseGroup(std::string_view value) {
    // all_of is true for an empty range, so emptiness needs its own test. Signs and spaces are
    // refused too.
    if (value.empty() || !std::ranges::all_of(value, [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    int group = 0;
    for (const char digit : value) {
        // Capping at one past the last group prevents overflow on long input and still leaves the
        // number out of range: with six groups "999" goes 7, 7, 7. Leading zeros are harmless, so
        // "03" is 3.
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

BadInput Bad(std::string_view message, std::string_view argument = {},
             std::string_view names = {}) {
    return BadInput{message, std::string(argument), std::string(names)};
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

// Applies one of our options and its value, if it has one, to options;
// returns what is wrong with them.
std::optional<BadInput> Apply(Option option, std::optional<std::string_view> value,
                              Options& options) {
    switch (option) {
        case Option::Group:
            return SetValue(value, ParseGroup, messages::kMissingGroup, messages::kBadGroup,
                            options.group);
        case Option::Format:
            return SetValue(value, ParseFormat, messages::kMissingFormat, messages::kBadFormat,
                            options.format);
        case Option::All:
            options.all = true;
            break;
        case Option::Print:
        case Option::Help:
        case Option::Version:
        case Option::Maximized:
        case Option::Minimized:
        case Option::Iconic:
            break;
    }
    return std::nullopt;
}

// What the whole command line holds.
struct Seen {
    std::array<bool, kOptions.size()> options{};
    int count = 0;                   // options given, ours and the toolkit's
    std::string_view firstOfWindow;  // our window option or the toolkit's, as given
    std::string_view firstOfText;    // our table option, as given

    bool Has(Option option) const { return options[static_cast<std::size_t>(option)]; }
};

// Checks the options, each of them valid, against each other.
std::optional<BadInput> CheckTogether(const Seen& seen) {
    for (const Option alone : {Option::Help, Option::Version}) {
        if (seen.Has(alone) && seen.count > 1) {
            return Bad(messages::kStandsAlone, NameOf(alone).name);
        }
    }
    if (!seen.firstOfText.empty() && !seen.firstOfWindow.empty()) {
        return Bad(messages::kWindowOption, seen.firstOfWindow);
    }
    if (seen.Has(Option::All) && seen.Has(Option::Group)) {
        return Bad(messages::kGroupWithAll);
    }
    const int shows = static_cast<int>(seen.Has(Option::Maximized)) +
                      static_cast<int>(seen.Has(Option::Minimized)) +
                      static_cast<int>(seen.Has(Option::Iconic));
    if (shows > 1) {
        return Bad(messages::kShowOptionsExclude);
    }
    return std::nullopt;
}

Command CommandOf(const Seen& seen) {
    if (seen.Has(Option::Help)) {
        return Command::Help;
    }
    if (seen.Has(Option::Version)) {
        return Command::Version;
    }
    return seen.firstOfText.empty() ? Command::Window : Command::Print;
}

}  // namespace

std::variant<Options, BadInput> ParseOptions(std::span<const std::string_view> arguments) {
    Options options;
    Seen seen;
    bool optionsEnded = false;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string_view argument = arguments[index];
        if (optionsEnded || argument.size() < 2 || argument.front() != '-') {
            return Bad(messages::kUnexpectedArgument, argument);
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (const ToolkitOption* toolkit = FindToolkitOption(argument)) {
            const bool valueAfterEquals = argument.find('=') != std::string_view::npos;
            if (toolkit->takesValue && !valueAfterEquals && ++index >= arguments.size()) {
                return Bad(messages::kToolkitNeedsValue, argument);
            }
            ++seen.count;
            if (seen.firstOfWindow.empty()) {
                seen.firstOfWindow = argument;
            }
            continue;
        }
        const Lookup lookup = FindOption(argument);
        if (!lookup.candidates.empty()) {
            return Bad(messages::kAmbiguousOption, argument.substr(0, argument.find('=')),
                       lookup.candidates);
        }
        const OptionName* option = lookup.option;
        if (option == nullptr) {
            return Bad(messages::kUnknownOption, argument);
        }
        if (std::exchange(seen.options[static_cast<std::size_t>(option->option)], true)) {
            return Bad(messages::kGivenTwice, option->name);
        }
        ++seen.count;
        if (option->kind == Kind::Window && seen.firstOfWindow.empty()) {
            seen.firstOfWindow = argument;
        } else if (option->kind == Kind::Text && seen.firstOfText.empty()) {
            seen.firstOfText = argument;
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
    if (auto bad = CheckTogether(seen)) {
        return *std::move(bad);
    }
    options.command = CommandOf(seen);
    return options;
}

bool AsksForText(std::span<const std::string_view> arguments) {
    const auto parsed = ParseOptions(arguments);
    const auto* options = std::get_if<Options>(&parsed);
    return options == nullptr || options->command != Command::Window;
}

}  // namespace text
