// The text mode on POSIX systems: argv as it is, the locale's character set
// through nl_langinfo and iconv, writes with write(2), and SIGPIPE.
#include "text/platform.h"

#include <fcntl.h>
#include <iconv.h>
#include <langinfo.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <memory>

namespace text::platform {
namespace {

struct IconvClose {
    void operator()(iconv_t descriptor) const { iconv_close(descriptor); }
};
using Converter = std::unique_ptr<std::remove_pointer_t<iconv_t>, IconvClose>;

Converter OpenConverter(const std::string& to) {
    const iconv_t descriptor = iconv_open(to.c_str(), "CP1251");
    return Converter(descriptor == reinterpret_cast<iconv_t>(-1) ? nullptr : descriptor);
}

// Converts all of text, or returns false at the first character that the
// target lacks, when `skip` is false; with `skip` such a byte becomes "?".
bool Convert(iconv_t converter, std::string_view text, std::string& out, bool skip) {
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    std::array<char, 256> buffer;
    while (true) {
        char* next = buffer.data();
        std::size_t outLeft = buffer.size();
        const std::size_t result =
            iconv(converter, inLeft > 0 ? &in : nullptr, &inLeft, &next, &outLeft);
        out.append(buffer.data(), next);
        if (result != static_cast<std::size_t>(-1)) {
            if (inLeft == 0) {
                return true;
            }
            continue;
        }
        if (errno == E2BIG) {
            continue;
        }
        if (!skip || inLeft == 0) {
            return false;
        }
        out += '?';
        ++in;
        --inLeft;
    }
}

}  // namespace

void KeepStandardDescriptors() {
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        // Open the other way round, the descriptor still fails each read or
        // write with EBADF as a closed one does, so that `>&-` is still told
        // apart from a sink; but the number is taken. open takes the lowest
        // free number: this one, as those below are open by now.
        ::open("/dev/null", descriptor == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    }
}

std::vector<std::string> Arguments(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    for (int index = 1; index < argc; ++index) {
        arguments.emplace_back(argv[index]);
    }
    return arguments;
}

std::string ProgramName(int argc, const char* const* argv) {
    const std::string_view path = argc > 0 && argv[0] != nullptr ? argv[0] : "";
    const std::string_view name = path.substr(path.find_last_of('/') + 1);
    return std::string(name.empty() ? "plorex" : name);
}

std::string OutputCodeset() {
    return nl_langinfo(CODESET);
}

std::optional<std::string> FromWindows1251(std::string_view codeset, std::string_view text,
                                           bool substitute) {
    const std::string name(codeset);
    // Transliteration spells what the set lacks as the C library does ("№"
    // in KOI8-R as "No"); without it, such a character becomes "?".
    Converter converter = substitute ? OpenConverter(name + "//TRANSLIT") : nullptr;
    if (!converter) {
        converter = OpenConverter(name);
    }
    if (!converter) {
        return std::nullopt;
    }
    std::string out;
    if (!Convert(converter.get(), text, out, substitute)) {
        return std::nullopt;
    }
    return out;
}

std::optional<Character> FirstCharacter(std::string_view bytes) {
    std::mbstate_t state{};
    wchar_t character = 0;
    const std::size_t length = std::mbrtowc(&character, bytes.data(), bytes.size(), &state);
    // A NUL cannot be in an argument; the other two are no character.
    if (length == 0 || length == static_cast<std::size_t>(-1) ||
        length == static_cast<std::size_t>(-2)) {
        return std::nullopt;
    }
    return Character{length, std::iswprint(static_cast<wint_t>(character)) != 0};
}

std::optional<WriteFailure> WriteAll(Stream stream, std::string_view bytes) {
    const int fd = stream == Stream::Output ? STDOUT_FILENO : STDERR_FILENO;
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return WriteFailure{errno == EPIPE, std::strerror(errno)};
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return std::nullopt;
}

// Also when SIGPIPE was ignored or blocked when the program started.
void EndByBrokenPipe() {
    std::signal(SIGPIPE, SIG_DFL);
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    sigprocmask(SIG_UNBLOCK, &pipe, nullptr);
    raise(SIGPIPE);
    _exit(128 + SIGPIPE);
}

}  // namespace text::platform
