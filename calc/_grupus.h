// The group table: each group's percentage, as the decimal text the window
// shows. Group n (1 to 6) is entry n - 1.
#pragma once

#include <array>
#include <string_view>

namespace calc {

inline constexpr std::array<std::string_view, 6> GroupPercents = {"50", "80",  "70",
                                                                  "90", "100", "40"};

}  // namespace calc
