// The running program's connection to the X display.
#pragma once

namespace forms {

// Once the toolkit is connected to an X display: should the connection break
// (the X server ends, an `ssh -X` drops), the program ends with one line on
// stderr that names the lost display and exit code 1. The toolkit would
// print its own lines and exit from deep inside its event handling; nothing
// is left to save or to tidy up once the display is gone. A write to the
// lost display no longer ends the process by SIGPIPE. Does nothing on other
// window systems.
void WatchDisplayConnection();

}  // namespace forms
