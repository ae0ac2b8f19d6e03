// The system's wide texts in UTF-8, the text mode's character set on
// Windows, for the files of this folder (platform.cpp holds the conversion).
#pragma once

#include <string>
#include <string_view>

namespace text::platform {

// Returns the UTF-16 text in UTF-8.
std::string Utf8(std::wstring_view wide);

}  // namespace text::platform
