#include <clocale>

#include "rtl/conversions.h"
#include "rtl/windows_1251.h"

namespace rtl {

char DecimalSeparator() {
    // localeconv() reflects the current LC_NUMERIC every time it is called, so a
    // locale switched while the program runs shows in the next text.
    const std::lconv* conventions = std::localeconv();
    const char* point = conventions != nullptr ? conventions->decimal_point : nullptr;
    if (point == nullptr) {
        return '.';
    }
    const auto codePoint = FirstUtf8CodePoint(point);
    if (!codePoint || *codePoint == 0) {
        return '.';
    }
    return EncodeWindows1251(*codePoint).value_or('.');
}

}  // namespace rtl
