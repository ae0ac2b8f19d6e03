// The application's icon in the form of X's _NET_WM_ICON property, made at
// build time from the icon's resources (window_icon_property.py).
#pragma once

#include <cstdint>
#include <span>

namespace forms {

// For each size from the smallest: the width, the height and the pixels row
// by row as 0xAARRGGBB, unpremultiplied.
std::span<const std::uint32_t> WindowIconProperty();

}  // namespace forms
