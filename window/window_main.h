// The window's side of the program: the toolkit's application and the main
// form. Its one entry point has C linkage, so that the main block can find
// it by name in the window's library (window_start.h).
#pragma once

// Runs the window until it closes and returns the exit code.
extern "C" int plorex_window_main(int argc, char** argv);
