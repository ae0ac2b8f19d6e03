// The application's icon, compiled into the program as resources of raw
// square RGBA pixels, so that no image decoder is loaded to show it.
#pragma once

#include <QIcon>

namespace forms {

// Returns the icon at every size the resources hold (:/MAINICON and
// :/MAINICON-N), or a null icon when there are none. Other sizes are made
// from the nearest larger one. The icon keeps no pictures: each is made from
// the resource when asked for.
QIcon ApplicationIcon();

}  // namespace forms
