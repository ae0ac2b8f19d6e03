// The decimal separator of a UTF-8 locale whose separator Windows-1251
// lacks: the C library's locales of POSIX systems spell it in UTF-8.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "rtl/conversions.h"

namespace {

TEST(Utf8NumericLocale, SeparatorOutsideWindows1251FallsBackToPoint) {
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // Pashto writes U+066B ARABIC DECIMAL SEPARATOR, which Windows-1251 lacks.
    ASSERT_NE(std::setlocale(LC_NUMERIC, "ps_AF.UTF-8"), nullptr);
    EXPECT_STREQ(std::localeconv()->decimal_point, "\xD9\xAB");
    EXPECT_EQ(rtl::DecimalSeparator(), '.');
    std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
