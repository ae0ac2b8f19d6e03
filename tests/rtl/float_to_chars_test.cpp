// The buffer form of the number text: the same texts as FloatToStr, written
// into exactly the caller's range and nowhere else, and a refusal that leaves
// the bytes around the range alone when the text does not fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "rtl/conversions.h"
#include "tests/rtl/float_text_boundaries.h"

namespace {

// A range of `room` bytes inside a larger array whose other bytes are guards.
class GuardedBuffer {
public:
    explicit GuardedBuffer(std::size_t room) : room_(room) { bytes_.fill(kGuard); }

    char* first() { return bytes_.data() + kMargin; }
    char* last() { return first() + room_; }

    // Whether every byte outside [first, first + written) still holds its guard.
    bool GuardsIntact(std::size_t written) const {
        for (std::size_t i = 0; i < bytes_.size(); ++i) {
            if ((i < kMargin || i >= kMargin + written) && bytes_[i] != kGuard) {
                return false;
            }
        }
        return true;
    }

private:
    static constexpr std::size_t kMargin = 40;
    static constexpr char kGuard = '#';
    std::array<char, 2 * kMargin + rtl::kFloatTextMaxSize + 8> bytes_{};
    std::size_t room_;
};

struct Written {
    std::to_chars_result result;
    std::string text;  // the written range, when it succeeded
    bool guardsIntact;
};

Written WriteInto(std::size_t room, double value, char separator) {
    GuardedBuffer buffer(room);
    const std::to_chars_result result =
        rtl::FloatToChars(buffer.first(), buffer.last(), value, separator);
    const bool ok = result.ec == std::errc();
    const auto written = ok ? static_cast<std::size_t>(result.ptr - buffer.first()) : 0;
    return {result, std::string(buffer.first(), written), buffer.GuardsIntact(written)};
}

// Checks the value with every room from none to two bytes more than its text
// needs: too small is refused with ptr == last and nothing written; an exact
// fit or more writes the text and not one byte after it.
void ExpectEveryRoom(double value, char separator, const std::string& text,
                     const std::string& name) {
    for (std::size_t room = 0; room <= text.size() + 2; ++room) {
        GuardedBuffer buffer(room);
        const std::to_chars_result result =
            rtl::FloatToChars(buffer.first(), buffer.last(), value, separator);
        if (room < text.size()) {
            EXPECT_EQ(result.ec, std::errc::value_too_large) << name << ", room " << room;
            EXPECT_EQ(result.ptr, buffer.last()) << name << ", room " << room;
            EXPECT_TRUE(buffer.GuardsIntact(0)) << name << ", room " << room;
        } else {
            ASSERT_EQ(result.ec, std::errc()) << name << ", room " << room;
            EXPECT_EQ(std::string_view(buffer.first(), result.ptr), text)
                << name << ", room " << room;
            EXPECT_TRUE(buffer.GuardsIntact(text.size())) << name << ", room " << room;
        }
    }
}

TEST(FloatToChars, EveryFormInEveryRoom) {
    // Fixed, scientific, INF/NAN, zero and negative zero, the longest texts.
    for (const auto& c : BoundaryTextCases()) {
        ExpectEveryRoom(c.value, '.', c.text, c.name);
    }
    const TextCase withComma[] = {
        {"fixed", 10.9115, "10,9115"},
        {"small", -0.000123456789012345, "-0,000123456789012345"},
        {"scientific", -1.5e-7, "-1,5E-7"},
        {"longest", -std::numeric_limits<double>::denorm_min(), "-4,94065645841247E-324"},
    };
    for (const auto& c : withComma) {
        ExpectEveryRoom(c.value, ',', c.text, c.name);
    }
}

TEST(FloatToChars, TheLongestTextFitsTheDeclaredSize) {
    std::array<char, rtl::kFloatTextMaxSize> buffer{};
    const double longest = -std::numeric_limits<double>::denorm_min();
    const auto result =
        rtl::FloatToChars(buffer.data(), buffer.data() + buffer.size(), longest, '.');
    ASSERT_EQ(result.ec, std::errc());
    EXPECT_EQ(std::string_view(buffer.data(), result.ptr), "-4.94065645841247E-324");
    EXPECT_EQ(result.ptr, buffer.data() + buffer.size());
}

// Random bit patterns reach every length of text from 1 to the longest; each
// is written alike in every room, and with a comma as with a full stop. (The
// texts themselves are checked against the exact reference where the build
// has it: float_to_str_reference_test.cpp.)
TEST(FloatToChars, RandomDoublesOfEveryLengthInEveryRoom) {
    std::mt19937_64 random(20261224);
    std::vector<double> values = {0.0, 66, 0.5, -INFINITY, 6.95, 72.95, 10.9115, 0.0001, -458.7};
    for (int i = 0; i < 4000; ++i) {
        values.push_back(std::bit_cast<double>(random()));
        // Decimal fractions of 1 to 15 digits, for the shorter texts.
        const std::uint64_t digits =
            random() % static_cast<std::uint64_t>(std::pow(10, 1 + i % 15));
        values.push_back(static_cast<double>(digits) /
                         std::pow(10, static_cast<int>(random() % 8)));
    }
    std::set<std::size_t> lengths;
    for (const double value : values) {
        const std::string text = rtl::FloatToStr(value, '.');
        ASSERT_LE(text.size(), rtl::kFloatTextMaxSize) << text;
        lengths.insert(text.size());
        ExpectEveryRoom(value, '.', text, text);
        const Written large = WriteInto(rtl::kFloatTextMaxSize + 8, value, ',');
        std::string withComma = text;
        std::replace(withComma.begin(), withComma.end(), '.', ',');
        EXPECT_EQ(large.text, withComma) << text;
        EXPECT_TRUE(large.guardsIntact) << text;
    }
    // Otherwise the loop above lost the texts it is meant to try.
    for (std::size_t length = 1; length <= rtl::kFloatTextMaxSize; ++length) {
        EXPECT_TRUE(lengths.contains(length)) << "no text of length " << length;
    }
}

}  // namespace
