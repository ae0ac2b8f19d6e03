// The text mode on Windows: the wide command line, output in UTF-8 (as
// UTF-16 to a console, whatever its code page), lines ending in CR LF in
// files and pipes, and the code pages through the system's conversions.
#include "text/platform.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cctype>
#include <cstdlib>
#include <cwctype>
#include <memory>

#include "text/windows/utf8.h"

namespace text::platform {
namespace {

std::wstring Wide(UINT codePage, std::string_view bytes) {
    if (bytes.empty()) {
        return {};
    }
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), size, wide.data(), length);
    return wide;
}

// The wide text in the code page; nothing when a character is missing and
// `substitute` is false.
std::optional<std::string> Narrow(UINT codePage, std::wstring_view wide, bool substitute) {
    if (wide.empty()) {
        return std::string();
    }
    // UTF-8 and UTF-7 take neither flags nor a default character.
    const bool unicode = codePage == CP_UTF8 || codePage == CP_UTF7;
    const DWORD flags = unicode || substitute ? 0 : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL* used = unicode ? nullptr : &usedDefault;
    const int size = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, nullptr, used);
    if (length == 0 || (usedDefault && !substitute)) {
        return std::nullopt;
    }
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, flags, wide.data(), size, narrow.data(), length, nullptr,
                        nullptr);
    return narrow;
}

}  // namespace

std::string Utf8(std::wstring_view wide) {
    return Narrow(CP_UTF8, wide, true).value_or(std::string());
}

namespace {

// The code page of a character set named as the C library names it:
// "CP866", "WINDOWS-1251", "IBM866", "KOI8-R", "ISO-8859-5", "UTF-8", ...
std::optional<UINT> CodePageOf(std::string_view codeset) {
    std::string name;
    for (const char c : codeset) {
        if (c != '-' && c != '_') {
            name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    const struct {
        std::string_view name;
        UINT codePage;
    } kNamed[] = {{"UTF8", CP_UTF8},   {"KOI8R", 20866},    {"KOI8U", 21866},
                  {"ASCII", 20127},    {"USASCII", 20127},  {"ANSIX3.41968", 20127},
                  {"ISO88591", 28591}, {"ISO88595", 28595}, {"MACCYRILLIC", 10007}};
    for (const auto& named : kNamed) {
        if (name == named.name) {
            return named.codePage;
        }
    }
    for (const std::string_view prefix : {"CP", "WINDOWS", "IBM"}) {
        if (name.starts_with(prefix) && name.size() > prefix.size()) {
            char* end = nullptr;
            const unsigned long number = std::strtoul(name.c_str() + prefix.size(), &end, 10);
            if (*end == '\0' && number > 0 && number < 65536 && IsValidCodePage(number)) {
                return static_cast<UINT>(number);
            }
        }
    }
    return std::nullopt;
}

std::string SystemReason(DWORD error) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    const std::unique_ptr<wchar_t, decltype(&LocalFree)> owner(buffer, &LocalFree);
    std::wstring_view reason(buffer, length);
    // The system's messages end in a full stop and a line break.
    while (!reason.empty() && (std::iswspace(reason.back()) || reason.back() == L'.')) {
        reason.remove_suffix(1);
    }
    return reason.empty() ? "error " + std::to_string(error) : Utf8(reason);
}

std::optional<WriteFailure> Failure() {
    const DWORD error = GetLastError();
    return WriteFailure{error == ERROR_BROKEN_PIPE || error == ERROR_NO_DATA, SystemReason(error)};
}

bool WriteBytes(HANDLE handle, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        if (!WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

// The whole wide command line, in UTF-8, where it is the one the caller was
// started with (the same count of arguments); else the caller's arguments.
std::vector<std::string> CommandLine(int argc, const char* const* argv) {
    int count = 0;
    const std::unique_ptr<wchar_t*, decltype(&LocalFree)> wide(
        CommandLineToArgvW(GetCommandLineW(), &count), &LocalFree);
    std::vector<std::string> all;
    for (int index = 0; index < argc; ++index) {
        all.push_back(wide && count == argc ? Utf8(wide.get()[index])
                                            : std::string(argv[index] ? argv[index] : ""));
    }
    return all;
}

}  // namespace

// A Windows program's standard handles are not numbers that the next file
// opened takes: nothing to keep.
void KeepStandardDescriptors() {}

std::vector<std::string> Arguments(int argc, const char* const* argv) {
    std::vector<std::string> all = CommandLine(argc, argv);
    if (!all.empty()) {
        all.erase(all.begin());
    }
    return all;
}

// "C:\Tools\plorex.exe" is named "plorex", as the command is typed.
std::string ProgramName(int argc, const char* const* argv) {
    const std::vector<std::string> all = CommandLine(argc, argv);
    // A view of the kept argument itself: `?:` with "" would copy it into a
    // temporary string, gone before the view is read.
    std::string_view path = all.empty() ? std::string_view() : std::string_view(all.front());
    path = path.substr(path.find_last_of("/\\:") + 1);
    if (path.size() > 4) {
        std::string suffix(path.substr(path.size() - 4));
        for (char& c : suffix) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        if (suffix == ".exe") {
            path.remove_suffix(4);
        }
    }
    return std::string(path.empty() ? "plorex" : path);
}

std::string OutputCodeset() {
    return "UTF-8";
}

std::optional<std::string> FromWindows1251(std::string_view codeset, std::string_view text,
                                           bool substitute) {
    const std::optional<UINT> codePage = CodePageOf(codeset);
    if (!codePage) {
        return std::nullopt;
    }
    return Narrow(*codePage, Wide(1251, text), substitute);
}

// The output is UTF-8 (OutputCodeset), which the text mode reads by itself;
// this reads the ANSI code page, for a caller that asks all the same.
std::optional<Character> FirstCharacter(std::string_view bytes) {
    const std::size_t length =
        bytes.size() > 1 && IsDBCSLeadByte(static_cast<BYTE>(bytes.front())) ? 2 : 1;
    wchar_t character = 0;
    if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(length),
                            &character, 1) != 1) {
        return std::nullopt;
    }
    return Character{length, std::iswprint(character) != 0};
}

namespace {

// The stream's handle. A program of the graphical subsystem started from a
// console, its output not redirected, has none: it writes to the console of
// the process that started it.
HANDLE StreamHandle(Stream stream) {
    const DWORD which = stream == Stream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE;
    HANDLE handle = GetStdHandle(which);
    if ((handle == nullptr || handle == INVALID_HANDLE_VALUE) &&
        (AttachConsole(ATTACH_PARENT_PROCESS) || GetLastError() == ERROR_ACCESS_DENIED)) {
        handle = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
        SetStdHandle(which, handle);
    }
    return handle;
}

}  // namespace

std::optional<WriteFailure> WriteAll(Stream stream, std::string_view bytes) {
    const HANDLE handle = StreamHandle(stream);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        SetLastError(ERROR_INVALID_HANDLE);
        return Failure();
    }
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) {
        // A console shows UTF-16 right in every code page.
        const std::wstring wide = Wide(CP_UTF8, bytes);
        for (std::wstring_view rest = wide; !rest.empty();) {
            DWORD written = 0;
            if (!WriteConsoleW(handle, rest.data(), static_cast<DWORD>(rest.size()), &written,
                               nullptr)) {
                return Failure();
            }
            rest.remove_prefix(written);
        }
        return std::nullopt;
    }
    // Files and pipes get Windows' line ends; a line that has one already
    // (CSV's, by its standard) keeps it.
    std::string lines;
    lines.reserve(bytes.size() + bytes.size() / 8);
    for (const char byte : bytes) {
        if (byte == '\n' && (lines.empty() || lines.back() != '\r')) {
            lines += '\r';
        }
        lines += byte;
    }
    if (!WriteBytes(handle, lines)) {
        return Failure();
    }
    return std::nullopt;
}

// Windows has no signal for it: the output could not be written, exit status 1.
void EndByBrokenPipe() {
    ExitProcess(1);
}

}  // namespace text::platform
