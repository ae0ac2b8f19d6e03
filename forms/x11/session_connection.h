// The program's connection to the X session manager (XSMP over ICE), which
// tells it when the user logs off.
#pragma once

namespace forms {

// Before the toolkit starts: keeps the session manager that SESSION_MANAGER
// names for the program's own connection. The toolkit would connect to it
// itself, on the window's thread, and wait for every answer and every write
// without a bound: a session manager that never answered the registration,
// sent half a message or stopped reading would stop the window for good.
void TakeSessionManagerFromToolkit();

// Once the toolkit runs on an X display: registers with that session
// manager on a thread of its own, so that the window never waits for it. The
// program keeps no state: it answers each request to save itself at once,
// asks never to be started again, and ends as closing the window does when
// the session ends. A session manager that has not answered the registration
// within 5 seconds, or cannot be reached, is left aside with one line on
// stderr; so is one that breaks the connection, sends what cannot be read (a
// message longer than 64 KiB, or one whose rest does not come within 2
// seconds), reports an error, or stops taking the program's answers. Does
// nothing on other window systems.
void JoinSession();

}  // namespace forms
