// The names an X window carries for window managers, task bars and tools.
#pragma once

class QWidget;

namespace forms {

// Writes the window's caption to WM_NAME and the application title to
// WM_ICON_NAME and _NET_WM_ICON_NAME, the icon name that a task bar or an
// icon shows. The toolkit writes WM_NAME in the locale's encoding, which
// without a UTF-8 locale garbles every character beyond Latin-1, and no icon
// name at all. Each name is written as STRING when Latin-1 holds it, else as
// UTF8_STRING. Does nothing off X or while the window has no native window.
void WriteWindowNames(QWidget& window);

// Writes the window's names each time it is shown or its caption changes,
// after the toolkit's own writes, for as long as the window lives.
void FollowWindowNames(QWidget& window);

}  // namespace forms
