// A window destroyed by another X client.
#pragma once

class QWidget;

namespace forms {

// Once another X client has destroyed the window's native window (a tool
// such as `xdotool windowclose`, or a window manager killing it), the window
// closes as it does on every other close route: the toolkit would keep it
// open with nothing on the screen, and a program whose main window is gone
// would run on unseen. Does nothing off X, for as long as the window lives.
void CloseWhenDestroyedFromOutside(QWidget& window);

}  // namespace forms
