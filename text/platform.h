// What the text mode needs of the operating system, in one interface: the
// command line, the character set the output is written in and conversions
// into it, and the writes with their failures. Each system has its own
// implementation in a folder of its own (posix/, windows/), which CMake picks.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace text::platform {

// First thing in the process, before anything opens a file: opens the null
// device on each of the standard descriptors (0, 1, 2) that the starter left
// closed, so that no file or socket the program opens takes the number and
// receives what the program writes to stderr. A closed descriptor stays
// unusable all the same: reading or writing it fails as before. Needs
// nothing else of the program.
void KeepStandardDescriptors();

// The arguments after the program's name, as the messages echo them: in
// the output's character set. On POSIX systems they are argv's bytes; on
// Windows they come from the wide command line, so that no letter is lost
// to the ANSI code page.
std::vector<std::string> Arguments(int argc, const char* const* argv);

// The name the program was started by, without its folder, as messages name it.
std::string ProgramName(int argc, const char* const* argv);

// The name of the character set the output is written in, as the C
// library's nl_langinfo(CODESET) spells it ("UTF-8", "CP1251", "KOI8-R").
std::string OutputCodeset();

// Converts Windows-1251 text into the named character set. With
// `substitute` false it fails at the first character the set lacks; with it
// such a character is spelt as the system spells it in that set, or as "?".
// Fails, too, where the system does not know the set.
std::optional<std::string> FromWindows1251(std::string_view codeset, std::string_view text,
                                           bool substitute);

// A character of the output's character set: how many bytes it takes, and
// whether it is printable (iswprint), not a control.
struct Character {
    std::size_t length;
    bool printable;
};

// Returns the character of the output's set that bytes (not empty) begin
// with, or nothing where they begin with no valid character.
std::optional<Character> FirstCharacter(std::string_view bytes);

enum class Stream { Output, Error };

// Why a write failed: the reader went away, or another reason, in words
// of the system's, in the output's character set.
struct WriteFailure {
    bool brokenPipe = false;
    std::string reason;
};

// Writes all of the bytes, which are in OutputCodeset(), to the stream.
std::optional<WriteFailure> WriteAll(Stream stream, std::string_view bytes);

// The reader of standard output went away: ends the process quietly, the
// way the system ends a pipe's writer.
[[noreturn]] void EndByBrokenPipe();

}  // namespace text::platform
