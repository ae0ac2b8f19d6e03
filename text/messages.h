// The text mode's own texts, in English, in one table.
//
// Each is wrapped in PLOREX_TRANSLATE_NOOP, which marks it for translation
// without the toolkit: Qt's lupdate collects them when run with
//   -tr-function-alias QT_TRANSLATE_NOOP+=PLOREX_TRANSLATE_NOOP
// under the context "plorex-text", into the program's catalogues. "{0}"
// stands for a value filled in by Fill(), which also puts the text in the
// user's language through the translator the main block sets. The option
// names, the format names and the header fields are the interface for
// scripts, not texts, and are never translated.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#define PLOREX_TRANSLATE_NOOP(context, text) text

namespace text::messages {

// The context the texts are marked under.
inline constexpr std::string_view kContext = "plorex-text";

inline constexpr std::string_view kUsage = PLOREX_TRANSLATE_NOOP(
    "plorex-text",
    "Usage: {0} [--maximized | --minimized | -iconic] [TOOLKIT-OPTION]...\n"
    "  or:  {0} --print [--group N | --all] [--format text|tsv|csv|json]\n"
    "  or:  {0} --help | --version\n"
    "Shows the percentage and the six coefficients of a group (1 to 6): in a\n"
    "window, or with --print on standard output, with no window and no display.\n"
    "\n"
    "The window:\n"
    "      --maximized      start with the window maximised\n"
    "      --minimized, -iconic\n"
    "                       start with the window minimised\n"
    "  The toolkit's own options (-display, -platform, -style, ...) are taken too.\n"
    "\n"
    "The table as text:\n"
    "      --print          print the table on standard output\n"
    "      --group N        the group to print, a whole number from 1 to 6\n"
    "                         (default 1)\n"
    "      --all            print all six groups\n"
    "      --format FORMAT  text (default): the caption line, then each row's\n"
    "                         label and value separated by a tab; a blank line\n"
    "                         between groups\n"
    "                       tsv, csv: a header line, then one line per group:\n"
    "                         the group, its percentage and the six values\n"
    "                       json: an array with one object per group\n"
    "\n"
    "  -h, -?, --help       print this help and exit\n"
    "  -v, -V, --version    print the name, the version and the licence and exit\n"
    "\n"
    "--group, --all and --format imply --print. A value follows its option or an\n"
    "\"=\" after it; a long option may be shortened where no other starts alike\n"
    "(--gr 3); \"--\" ends the options. The values are the window's, with the\n"
    "decimal separator of LC_NUMERIC (JSON always has \".\"). Texts are written in\n"
    "the character set of the locale, or in UTF-8 where it has no Cyrillic; JSON\n"
    "outside a UTF-8 locale in ASCII, with \\u escapes.\n"
    "\n"
    "Exit status: 0 on success, 1 when the output cannot be written or no window\n"
    "can be opened, 2 for bad arguments.\n");

// --version after the name and the version, as GNU programs write it. The
// copyright line is the package's (its copyright file), never translated.
inline constexpr std::string_view kCopyright = "Copyright (C) 2026 The Plorex developers\n";
inline constexpr std::string_view kLicence =
    PLOREX_TRANSLATE_NOOP("plorex-text",
                          "License Expat (MIT): <https://spdx.org/licenses/MIT.html>.\n"
                          "This is free software: you are free to change and redistribute it.\n"
                          "There is NO WARRANTY, to the extent permitted by law.\n");

// Bad input: what is wrong. Each is followed by kTryHelp on the same line.
inline constexpr std::string_view kUnknownOption =
    PLOREX_TRANSLATE_NOOP("plorex-text", "unknown option '{0}'");
inline constexpr std::string_view kAmbiguousOption =
    PLOREX_TRANSLATE_NOOP("plorex-text", "option '{0}' is ambiguous: it may be {1}");
inline constexpr std::string_view kUnexpectedArgument = PLOREX_TRANSLATE_NOOP(
    "plorex-text", "unexpected argument '{0}': the program takes only options");
inline constexpr std::string_view kToolkitNeedsValue =
    PLOREX_TRANSLATE_NOOP("plorex-text", "option '{0}' needs a value");
inline constexpr std::string_view kWindowOption =
    PLOREX_TRANSLATE_NOOP("plorex-text", "option '{0}' is the window's, not for --print");
inline constexpr std::string_view kMissingGroup = PLOREX_TRANSLATE_NOOP(
    "plorex-text", "option --group needs a group: a whole number from 1 to 6");
inline constexpr std::string_view kBadGroup = PLOREX_TRANSLATE_NOOP(
    "plorex-text", "no group '{0}': --group takes a whole number from 1 to 6");
inline constexpr std::string_view kMissingFormat =
    PLOREX_TRANSLATE_NOOP("plorex-text", "option --format needs a format: text, tsv, csv or json");
inline constexpr std::string_view kBadFormat =
    PLOREX_TRANSLATE_NOOP("plorex-text", "no format '{0}': --format takes text, tsv, csv or json");
inline constexpr std::string_view kTakesNoValue =
    PLOREX_TRANSLATE_NOOP("plorex-text", "option {0} takes no value");
inline constexpr std::string_view kGivenTwice =
    PLOREX_TRANSLATE_NOOP("plorex-text", "option {0} is given more than once");
inline constexpr std::string_view kGroupWithAll = PLOREX_TRANSLATE_NOOP(
    "plorex-text", "options --group and --all exclude each other: give one of them");
inline constexpr std::string_view kShowOptionsExclude = PLOREX_TRANSLATE_NOOP(
    "plorex-text", "options --maximized, --minimized and -iconic exclude each other");
inline constexpr std::string_view kStandsAlone =
    PLOREX_TRANSLATE_NOOP("plorex-text", "option {0} takes no other options");
inline constexpr std::string_view kTryHelp =
    PLOREX_TRANSLATE_NOOP("plorex-text", "; see '{0} --help'");

// A write that failed; {0} is the system's reason.
inline constexpr std::string_view kCannotWrite =
    PLOREX_TRANSLATE_NOOP("plorex-text", "cannot write the output: {0}");

// Returns the translation of one of the texts above (given with the context
// and the text, both ending in a NUL) in Windows-1251, or nothing where the
// user's language is English or the text has no translation.
using Translator = std::function<std::optional<std::string>(const char* context, const char* text)>;

// Sets where the texts are translated from; without one they stay English.
void SetTranslator(Translator translator);

// Returns one of the texts above in the user's language, in the character
// set of the locale (LC_CTYPE), as the output is written.
std::string Translated(std::string_view message);

// Returns the message, translated, with every "{0}" replaced by value and
// every "{1}" by second (which are written as they are: they come from the
// command line, quoted, or the system, in the locale's character set
// already).
std::string Fill(std::string_view message, std::string_view value, std::string_view second = {});

}  // namespace text::messages
