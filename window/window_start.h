// Opens the window, for the main block, which itself is toolkit-free: the
// text mode runs with none of the window's libraries loaded. On Linux the
// window is a private library of the program's (window_main.cpp), loaded
// only now, from beside the program; on Windows it is linked into the
// program, as the text mode there is a part of the same program file anyway.
#pragma once

namespace window {

// Runs the window until it closes and returns the exit code.
int StartWindow(int argc, char** argv);

}  // namespace window
