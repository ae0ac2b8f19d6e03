#include <atomic>
#include <clocale>

#include "rtl/conversions.h"
#include "rtl/windows_1251.h"

namespace rtl {
namespace {

// The separator the system last announced, or kNone. Atomic: any thread may
// format a number while the window's thread takes an announcement.
constexpr int kNone = -1;
std::atomic<int> announced = kNone;

}  // namespace

void AnnounceDecimalSeparator(std::optional<char> separator) {
    announced = separator ? static_cast<unsigned char>(*separator) : kNone;
}

char DecimalSeparator() {
    if (const int separator = announced; separator != kNone) {
        return static_cast<char>(separator);
    }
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
