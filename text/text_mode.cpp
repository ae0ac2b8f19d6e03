#include "text/text_mode.h"

#include <clocale>
#include <string>
#include <string_view>
#include <vector>

#include "calc/coefficients.h"
#include "rtl/conversions.h"
#include "text/charset.h"
#include "text/messages.h"
#include "text/options.h"
#include "text/platform.h"
#include "text/quoting.h"
#include "text/table_format.h"

#ifndef PLOREX_VERSION
#error "PLOREX_VERSION names the program's version"
#endif

namespace text {
namespace {

std::vector<std::string_view> Views(const std::vector<std::string>& arguments) {
    return {arguments.begin(), arguments.end()};
}

// One line on standard error: the program's name and the message.
void Complain(std::string_view program, std::string_view message) {
    platform::WriteAll(platform::Stream::Error,
                       std::string(program) + ": " + std::string(message) + "\n");
}

// Writes the output; returns the exit code.
int Emit(std::string_view program, std::string_view bytes) {
    const auto failure = platform::WriteAll(platform::Stream::Output, bytes);
    if (!failure) {
        return 0;
    }
    if (failure->brokenPipe) {
        platform::EndByBrokenPipe();
    }
    Complain(program, messages::Fill(messages::kCannotWrite, failure->reason));
    return 1;
}

std::string Table(const Options& options, const OutputCharset& charset) {
    // The separator as the window reads it, from LC_NUMERIC.
    const char separator = rtl::DecimalSeparator();
    std::vector<ShownGroup> groups;
    const int first = options.all ? 1 : options.group;
    const int last = options.all ? calc::kGroupCount : options.group;
    for (int group = first; group <= last; ++group) {
        groups.push_back({group, calc::CalculateGroup(group, separator)});
    }
    // JSON in ASCII where the locale's set is not UTF-8: what the C locale
    // holds and what UTF-8 readers (jq, Python's json) read as the same text.
    const JsonLetters letters =
        charset.IsUtf8() && !charset.IsFallback() ? JsonLetters::AsTheyAre : JsonLetters::Escaped;
    return charset.Encode(FormatGroups(options.format, groups, letters));
}

}  // namespace

bool AsksForText(int argc, const char* const* argv) {
    return AsksForText(Views(platform::Arguments(argc, argv)));
}

void ComplainAsProgram(int argc, const char* const* argv, std::string_view message) {
    Complain(QuoteForTerminal(platform::ProgramName(argc, argv), platform::OutputCodeset()),
             message);
}

int RunTextMode(int argc, const char* const* argv) {
    std::setlocale(LC_ALL, "");
    const std::string codeset = platform::OutputCodeset();
    // The name, too, is whatever the starter chose (exec -a).
    const std::string program = QuoteForTerminal(platform::ProgramName(argc, argv), codeset);
    const std::vector<std::string> arguments = platform::Arguments(argc, argv);
    const auto parsed = ParseOptions(Views(arguments));
    if (const auto* bad = std::get_if<BadInput>(&parsed)) {
        Complain(program, messages::Fill(bad->message, QuoteForTerminal(bad->argument, codeset),
                                         bad->names) +
                              messages::Fill(messages::kTryHelp, program));
        return 2;
    }
    const Options& options = std::get<Options>(parsed);
    const OutputCharset charset = OutputCharset::OfLocale();
    switch (options.command) {
        case Command::Help:
            return Emit(program, messages::Fill(messages::kUsage, program));
        case Command::Version:
            return Emit(program, std::string("plorex ") + PLOREX_VERSION + "\n" +
                                     std::string(messages::kCopyright) +
                                     messages::Translated(messages::kLicence));
        case Command::Print:
            return Emit(program, Table(options, charset));
        case Command::Window:
            // The main block starts the window for these (AsksForText).
            break;
    }
    return 2;
}

}  // namespace text
