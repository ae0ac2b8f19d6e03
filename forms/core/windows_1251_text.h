// The boundary between the program's texts (Windows-1251 bytes) and the
// toolkit's Unicode strings. Nothing outside this layer converts texts.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace forms {

// Returns the Unicode text of Windows-1251 bytes.
QString FromWindows1251(std::string_view text);

// Returns the Windows-1251 bytes of a Unicode text; characters the code page
// lacks become '?'.
std::string ToWindows1251(const QString& text);

}  // namespace forms
