// On Windows screen readers meet the program through the toolkit's UI
// Automation bridge, whose text ranges are objects it makes itself, within
// the text: there is nothing to clamp.
#include "forms/accessible/text_ranges.h"

namespace forms {

void ClampTextRanges() {}

}  // namespace forms
