#include "forms/core/windows_1251_text.h"

#include "rtl/windows_1251.h"

namespace forms {

// The code page's own table: no codec library to load at start-up.

QString FromWindows1251(std::string_view text) {
    const std::u16string decoded = rtl::DecodeWindows1251(text);
    return QString(reinterpret_cast<const QChar*>(decoded.data()),
                   static_cast<qsizetype>(decoded.size()));
}

std::string ToWindows1251(const QString& text) {
    return rtl::EncodeWindows1251(std::u16string_view(
        reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())));
}

}  // namespace forms
