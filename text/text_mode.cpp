#include "text/text_mode.h"

#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "calc/coefficients.h"
#include "rtl/conversions.h"
#include "text/charset.h"
#include "text/messages.h"
#include "text/options.h"
#include "text/table_format.h"

#ifndef PLOREX_VERSION
#error "PLOREX_VERSION names the program's version"
#endif

namespace text {
namespace {

std::vector<std::string_view> Arguments(int argc, const char* const* argv) {
    std::vector<std::string_view> arguments;
    for (int index = 1; index < argc; ++index) {
        arguments.emplace_back(argv[index]);
    }
    return arguments;
}

// The name the program was started by, as messages name it.
std::string_view ProgramName(int argc, const char* const* argv) {
    const std::string_view path = argc > 0 && argv[0] != nullptr ? argv[0] : "";
    const std::string_view name = path.substr(path.find_last_of('/') + 1);
    return name.empty() ? "plorex" : name;
}

// Writes all of bytes to fd; returns 0 or the errno of the write that failed.
int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// The reader went away: end as a pipe's writer does, quietly, by SIGPIPE,
// also when it was ignored or blocked when the program started.
[[noreturn]] void EndByBrokenPipe() {
    std::signal(SIGPIPE, SIG_DFL);
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    sigprocmask(SIG_UNBLOCK, &pipe, nullptr);
    raise(SIGPIPE);
    _exit(128 + SIGPIPE);
}

// One line on standard error: the program's name and the message.
void Complain(std::string_view program, std::string_view message) {
    WriteAll(STDERR_FILENO, std::string(program) + ": " + std::string(message) + "\n");
}

// Writes the output; returns the exit code.
int Emit(std::string_view program, std::string_view bytes) {
    const int error = WriteAll(STDOUT_FILENO, bytes);
    if (error == 0) {
        return 0;
    }
    if (error == EPIPE) {
        EndByBrokenPipe();
    }
    Complain(program, messages::Fill(messages::kCannotWrite, std::strerror(error)));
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
    const JsonLetters letters = charset.IsUtf8() ? JsonLetters::AsTheyAre : JsonLetters::Escaped;
    return charset.Encode(FormatGroups(options.format, groups, letters));
}

}  // namespace

bool AsksForText(int argc, const char* const* argv) {
    return AsksForText(Arguments(argc, argv));
}

int RunTextMode(int argc, const char* const* argv) {
    std::setlocale(LC_ALL, "");
    const std::string_view program = ProgramName(argc, argv);
    const std::vector<std::string_view> arguments = Arguments(argc, argv);
    const auto parsed = ParseOptions(arguments);
    if (const auto* bad = std::get_if<BadInput>(&parsed)) {
        Complain(program, bad->message + messages::Fill(messages::kTryHelp, program));
        return 2;
    }
    const Options& options = std::get<Options>(parsed);
    const OutputCharset charset = OutputCharset::OfLocale();
    switch (options.command) {
        case Command::Help:
            return Emit(program, messages::Fill(messages::kUsage, program));
        case Command::Version:
            return Emit(program, std::string("plorex ") + PLOREX_VERSION + "\n");
        case Command::Print:
            return Emit(program, Table(options, charset));
    }
    return 0;
}

}  // namespace text
