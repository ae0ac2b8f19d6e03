// The text mode in a program of its own, without the toolkit and with the
// shared C++ runtime: what the program's text mode would cost without the
// runtime linked into it.
#include "text/text_mode.h"

int main(int argc, char** argv) {
    return text::RunTextMode(argc, argv);
}
