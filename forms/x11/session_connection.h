// The program's connection to the X session manager (XSMP over ICE), which
// the toolkit opens and drives.
#pragma once

namespace forms {

// Before the toolkit starts: should the session manager's connection break
// while the program runs (the session manager crashes or restarts), the
// program goes on without session management, with one line on stderr. The
// ICE library's own handler would end the process with exit code 1.
void KeepRunningWithoutSessionManager();

}  // namespace forms
