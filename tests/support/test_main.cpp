// Runs the widget tests inside the program's own application object, so that
// handlers, the error box and the title behave as in the program. A modal box
// that a test did not ask for fails that test instead of blocking the run.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "forms/application/application.h"
#include "tests/support/modal_box_guard.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // A runtime folder of this run's own, removed at its end: where none is
    // set, the toolkit makes one in the temporary folder that every run shares.
    const QTemporaryDir runtime;
    if (!runtime.isValid() || !qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit())) {
        return 1;
    }
    forms::Application->Initialize();
    modal_box_guard::Install();
    const int result = RUN_ALL_TESTS();
    forms::Application->Shutdown();
    return result;
}
