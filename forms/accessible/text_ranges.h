// Text ranges that a screen reader asks for, clamped to the text.
//
// The toolkit's AT-SPI bridge (Qt 6.4) works through a range it is asked
// about offset by offset: getRangeExtents(0, 2^31 - 1) on a spin box holding
// one digit asks for two billion character boxes, with the window stopped
// for minutes (at the very end of the range the count never ends at all).
// While the clamp is installed every offset in a question to the bridge's
// Text and EditableText interfaces is first limited to the text it asks
// about, so that no question costs more than the text is long. This is the
// AT-SPI side (atspi/); Windows' UI Automation asks for ranges of its own
// making, within the text (uia/).
#pragma once

namespace forms {

// Installs the clamp, now or as soon as the bridge starts; any number of times.
void ClampTextRanges();

}  // namespace forms
