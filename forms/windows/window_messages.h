// Seeing the messages Windows sends the toolkit's windows, broadcasts among
// them, before the toolkit handles them.
#pragma once

#include <windows.h>

#include <functional>

namespace forms {

// Calls watch with every message that reaches the toolkit's windows; each
// then goes on to the toolkit. Needs the toolkit's application, and lasts as
// long as it does.
void WatchWindowMessages(std::function<void(const MSG&)> watch);

}  // namespace forms
