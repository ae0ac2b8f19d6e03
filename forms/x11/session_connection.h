// The program's connection to the X session manager (XSMP over ICE), which
// the toolkit opens and drives.
#pragma once

#include "forms/platform.h"

namespace forms {

using platform::StartTranslator;

// Before the toolkit starts, with the texts said before it has started in
// the user's language by translate. A session manager that takes the connection and
// never answers (a hung one) would hold the toolkit's start for ever: the
// program waits a few seconds for its first answer, then goes on without
// session management, with one line on stderr; so it does at once, with one
// line, when the session manager cannot be reached. Should the connection break
// later (the session manager crashes or restarts), the program goes on
// without it, with one line on stderr: the ICE library's own handler would
// end the process with exit code 1.
void KeepRunningWithoutSessionManager(const StartTranslator& translate);

}  // namespace forms
