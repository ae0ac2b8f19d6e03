// Runs the widget tests inside the program's own application object, so that
// handlers, the error box and the title behave as in the program.
#include <gtest/gtest.h>

#include "forms/application.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    forms::Application->Initialize();
    const int result = RUN_ALL_TESTS();
    forms::Application->Shutdown();
    return result;
}
