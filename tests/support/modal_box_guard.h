// Keeps a modal box that a test did not ask for from blocking the run: the
// box fails the running test at once, with its text, and is closed.
#pragma once

namespace modal_box_guard {

// Watches every window the application shows, for the whole run.
void Install();

// While one lives, modal boxes belong to the test, which answers them itself.
class ExpectBoxes {
public:
    ExpectBoxes();
    ~ExpectBoxes();
    ExpectBoxes(const ExpectBoxes&) = delete;
    ExpectBoxes& operator=(const ExpectBoxes&) = delete;
};

}  // namespace modal_box_guard
