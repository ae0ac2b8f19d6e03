#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "rtl/conversions.h"

namespace {

// Switches LC_NUMERIC for one test and restores it afterwards. The locales
// come from the build tree (LOCPATH), so no test depends on the machine's.
class NumericLocale : public ::testing::Test {
protected:
    void SetUp() override { saved_ = std::setlocale(LC_NUMERIC, nullptr); }
    void TearDown() override { std::setlocale(LC_NUMERIC, saved_.c_str()); }

    static void Use(const char* name) {
        ASSERT_NE(std::setlocale(LC_NUMERIC, name), nullptr) << "locale " << name;
    }

private:
    std::string saved_;
};

TEST_F(NumericLocale, FollowsTheLocaleAtEveryCall) {
    Use("C");
    EXPECT_EQ(rtl::DecimalSeparator(), '.');
    EXPECT_EQ(rtl::FloatToStr(6.95), "6.95");
    Use(PLOREX_TEST_COMMA_LOCALE);
    EXPECT_EQ(rtl::DecimalSeparator(), ',');
    EXPECT_EQ(rtl::FloatToStr(6.95), "6,95");
    Use("C");
    EXPECT_EQ(rtl::FloatToStr(6.95), "6.95");
}

// After a change of the regional settings the system's announcement wins
// over the C locale, whichever it is, until it is forgotten.
TEST_F(NumericLocale, TheAnnouncedSeparatorWinsOverTheLocale) {
    Use("C");
    rtl::AnnounceDecimalSeparator(';');
    EXPECT_EQ(rtl::FloatToStr(6.95), "6;95");
    Use(PLOREX_TEST_COMMA_LOCALE);
    EXPECT_EQ(rtl::DecimalSeparator(), ';');
    rtl::AnnounceDecimalSeparator('.');
    EXPECT_EQ(rtl::FloatToStr(6.95), "6.95");
    rtl::AnnounceDecimalSeparator(std::nullopt);
    EXPECT_EQ(rtl::FloatToStr(6.95), "6,95");
}

}  // namespace
