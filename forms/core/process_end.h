// The one way the program ends with a failure: one line on stderr, prefixed
// with the program's name, and exit code 1; and the one way it says something
// on stderr and goes on.
#pragma once

#include <QString>

namespace forms {

// Sets the name that prefixes the line (the application title).
void SetProgramName(const QString& name);

// Writes "name: message" on stderr, one line, and goes on.
void WriteMessage(const QString& message);

// Writes "name: message" on stderr and ends the process with exit code 1 at
// once, without running the toolkit's teardown or any static destructor:
// every caller is at a point where the toolkit is half started or its
// connection is gone, and nothing is left to save.
[[noreturn]] void ExitWithMessage(const QString& message);

}  // namespace forms
