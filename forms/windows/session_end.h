// The end of the user's Windows session: a log-off or a shut-down.
#pragma once

namespace forms {

// From now on WM_ENDSESSION, which says the session does end, ends the
// program at once with exit code 0, as a log-off does on X11. Windows may
// end the process as soon as the message has been answered, with an exit
// code of its own choosing; the toolkit would only ask its event loop to
// quit, which may never run again. The program keeps nothing to save, and
// answers WM_QUERYENDSESSION through the toolkit without a question. Needs
// the toolkit's application, and lasts as long as it does.
void EndWithTheSession();

}  // namespace forms
