// Telling screen readers of new names.
//
// The toolkit's AT-SPI bridge (Qt 6.4) sends an object's new name as a
// reference to the object itself instead of as the name. A screen reader
// that speaks the new name of the control it is on (Orca does, for a spin
// box whose caption label changes) then fails on it and says nothing. While
// the notices are installed the program sends every name change itself, as
// AT-SPI defines the event, on the bridge's own connection; every other
// event goes to the bridge as before. This is the AT-SPI side (atspi/);
// Windows' UI Automation needs nothing of it (uia/).
#pragma once

namespace forms {

// Installs the notices; any number of times.
void InstallNameNotices();

// Whether an event is being passed on to the toolkit's bridge right now: the
// toolkit runs a table's own model-change step before it, which must run once.
bool PassingEventOn();

}  // namespace forms
