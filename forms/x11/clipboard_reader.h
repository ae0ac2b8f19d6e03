// Pastes from another program on the X display without stopping the window.
#pragma once

namespace forms {

// Once the toolkit is connected to an X display: the text for a paste is
// asked of the clipboard's owner by the program itself and taken as it comes
// in, from the event loop, so that the window goes on answering meanwhile.
// An owner that gives no answer within two seconds of the request or of its
// last piece gives nothing, and the paste changes nothing; so does one whose
// answer is not text of the type asked for (UTF8_STRING or STRING, in bytes),
// is longer than 4 MiB, or has not come whole within ten seconds. The toolkit would
// wait for each of its requests with the window stopped. The program's own
// clipboard is read at once. Does nothing on other window systems.
void ReadClipboardWithoutWaiting();

}  // namespace forms
