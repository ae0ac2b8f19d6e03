// The application's icon, compiled into the program as resources of raw
// square RGBA pixels, so that no image decoder is loaded to show it.
#pragma once

#include <QIcon>

class QWidget;

namespace forms {

// Returns the icon at every size the resources hold (:/MAINICON and
// :/MAINICON-N), or a null icon when there are none. Other sizes are made
// from the nearest larger one. The icon keeps no pictures: each is made from
// the resource when asked for.
QIcon ApplicationIcon();

// Makes ApplicationIcon the icon of every window, once; later calls do nothing.
void SetApplicationIcon();

// Sets the application's icon once the window's first frame is on the
// screen: a window manager reads every size of it from the window (some
// 360 KB), work that the first frame need not wait for. At once when the
// window shows no frame (hidden or minimized).
void SetApplicationIconAfterFirstFrame(QWidget& window);

}  // namespace forms
