// The running program's connection to a Wayland compositor.
#pragma once

namespace forms {

// Once the toolkit runs as a Wayland client: should the compositor go away,
// the toolkit notices it in each of its threads that read the connection,
// and each would write its line before one of them ends the process. The
// first line ends the program with that line, once, and exit code 1. Does
// nothing on other window systems.
void WatchCompositorConnection();

}  // namespace forms
