// The text mode in a program of its own, without the toolkit: what the
// program would cost if the window were a part loaded only to open it.
#include "text/text_mode.h"

int main(int argc, char** argv) {
    return text::RunTextMode(argc, argv);
}
