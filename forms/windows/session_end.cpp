#include "forms/windows/session_end.h"

#include <windows.h>

#include "forms/windows/window_messages.h"

namespace forms {

void EndWithTheSession() {
    WatchWindowMessages([](const MSG& message) {
        if (message.message == WM_ENDSESSION && message.wParam == TRUE) {
            // Without the C library's and the DLLs' ends: the toolkit's
            // objects still live, and there is nothing to write out.
            TerminateProcess(GetCurrentProcess(), EXIT_SUCCESS);
        }
    });
}

}  // namespace forms
