// The program's second way of use: the groups' table on standard output, for
// scripts and pipes, with no window and no display (options.h). The main
// block asks AsksForText before anything of the toolkit runs.
#pragma once

#include <string_view>

namespace text {

// Returns true when the text mode answers the command line: it asks for the
// table, the help or the version, or it is bad input, also where it would
// otherwise be the window's (options.h). Otherwise the window is started.
bool AsksForText(int argc, const char* const* argv);

// Runs the text mode for a command line that AsksForText gives to it, and
// returns the exit code: 0 done, 1 the output could not be written, 2 bad
// input. A reader that stops early ends the process
// quietly, by SIGPIPE.
int RunTextMode(int argc, const char* const* argv);

// Writes "program: message" to standard error, the program's name quoted for
// the terminal as the text mode's own messages quote it. For the main block's
// messages about starting the window; the locale is set already.
void ComplainAsProgram(int argc, const char* const* argv, std::string_view message);

}  // namespace text
