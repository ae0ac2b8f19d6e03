// The warning sound of a control that refuses a key.
#pragma once

#include <cstddef>

namespace forms {

// Sounds the warning beep.
void Beep();

// Returns how many beeps the program has sounded, so that a refusal can be
// observed where no sound can be heard.
std::size_t BeepCount();

}  // namespace forms
