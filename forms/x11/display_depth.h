// The colours of the X display the program opens its window on.
#pragma once

namespace forms {

// The toolkit paints a window into an image of the display's own pixel
// format and has such images for true colour of 15, 16, 24 and 30 bits only;
// on any other display (8-bit colour-map displays above all) its painting
// fails and it crashes. Once the toolkit is connected and before any window
// is created: where the display's default visual is not one it can paint,
// the program ends with one line on stderr that names the display and its
// depth, and exit code 1. Does nothing on other window systems.
void RequireDrawableDisplay();

}  // namespace forms
