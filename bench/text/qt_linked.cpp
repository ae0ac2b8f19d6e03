// The cost of loading the toolkit alone: the floor's bytes from a program
// linked against Qt Widgets that never starts it.
// Usage: plorex_text_qt_linked N
#include <unistd.h>

#include <QWidget>
#include <cstdlib>

extern "C" {
#include "table_outputs.h"
}

int main(int argc, char** argv) {
    // A use of the library, so that the linker keeps it.
    volatile const void* keep = &QWidget::staticMetaObject;
    (void)keep;
    const int index = argc > 1 ? std::atoi(argv[1]) : 0;
    if (index < 0 || index >= kTableOutputCount) {
        return 2;
    }
    return write(STDOUT_FILENO, kTableOutputs[index], kTableOutputSizes[index]) ==
                   static_cast<ssize_t>(kTableOutputSizes[index])
               ? 0
               : 1;
}
