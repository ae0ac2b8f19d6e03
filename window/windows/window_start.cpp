// On Windows the window is linked into the program file.
#include "window/window_start.h"

#include "window/window_main.h"

namespace window {

int StartWindow(int argc, char** argv) {
    return plorex_window_main(argc, argv);
}

}  // namespace window
