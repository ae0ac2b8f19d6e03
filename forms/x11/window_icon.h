// The application's icon on its X windows: _NET_WM_ICON, which task bars,
// switchers and window frames show.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

class QWidget;

namespace forms {

// Whether the program writes its windows' icons itself (on X): the toolkit
// is then to be given no application icon. Given one, it converts every
// size of it and writes the property twice as it creates each window, popup
// menus included, before the window's first frame.
bool WritesWindowIcons();

// Writes the icon to the window's _NET_WM_ICON once for each native window,
// before its first frame is drawn (a window shown minimized: before it is
// mapped): every size, from pixels made at build time
// (window_icon_property.h), in one request. Does nothing off X, for as long
// as the window lives.
void FollowWindowIcon(QWidget& window);

// The sizes of an icon property (each a width, a height and its pixels, from
// the smallest) that fit in one request of at most `words` 32-bit words of
// data: the longest run of whole sizes from the first.
std::span<const std::uint32_t> IconSizesWithin(std::span<const std::uint32_t> property,
                                               std::size_t words);

}  // namespace forms
