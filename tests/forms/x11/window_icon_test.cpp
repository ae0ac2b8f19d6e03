// The icon property the program writes to its X windows: every size, and
// what of it one request can carry on a server that takes only small ones.
#include "forms/x11/window_icon.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "forms/x11/window_icon_property.h"

namespace {

// The sides of the sizes a property holds, as a window manager reads them.
std::vector<std::uint32_t> SidesOf(std::span<const std::uint32_t> property) {
    std::vector<std::uint32_t> sides;
    while (property.size() >= 2) {
        EXPECT_EQ(property[0], property[1]) << "a size that is not square";
        sides.push_back(property[0]);
        property =
            property.subspan(std::min(property.size(), 2 + std::size_t{property[0]} * property[1]));
    }
    return sides;
}

TEST(WindowIcon, PropertyHoldsEverySizeFrom16To256) {
    const std::span<const std::uint32_t> property = forms::WindowIconProperty();
    EXPECT_EQ(SidesOf(property), (std::vector<std::uint32_t>{16, 24, 32, 48, 64, 128, 256}));
    std::size_t words = 0;
    for (const std::uint32_t side : SidesOf(property)) {
        words += 2 + side * side;
    }
    EXPECT_EQ(property.size(), words);
}

TEST(WindowIcon, OneRequestCarriesTheWholeSizesThatFit) {
    const std::span<const std::uint32_t> property = forms::WindowIconProperty();
    const std::size_t all = property.size();
    const std::size_t without256 = all - (2 + 256 * 256);
    struct Case {
        const char* name;
        std::size_t words;
        std::vector<std::uint32_t> sides;
    };
    const Case cases[] = {
        {"a server with big requests", 4'194'303, {16, 24, 32, 48, 64, 128, 256}},
        {"exactly the whole icon", all, {16, 24, 32, 48, 64, 128, 256}},
        {"one word short of it", all - 1, {16, 24, 32, 48, 64, 128}},
        {"a server without big requests", 65'535 - 6, {16, 24, 32, 48, 64, 128}},
        {"exactly up to 128", without256, {16, 24, 32, 48, 64, 128}},
        {"the smallest size only", 2 + 16 * 16, {16}},
        {"less than the smallest size", 2 + 16 * 16 - 1, {}},
        {"nothing", 0, {}},
    };
    for (const Case& c : cases) {
        const std::span<const std::uint32_t> sent = forms::IconSizesWithin(property, c.words);
        EXPECT_EQ(SidesOf(sent), c.sides) << c.name;
        EXPECT_LE(sent.size(), c.words) << c.name;
        EXPECT_EQ(sent.data(), property.data()) << c.name;
    }
}

TEST(WindowIcon, StopsAtASizeThePropertyHoldsOnlyInPart) {
    // 1 x 1, then a size of 2 x 2 with three of its four pixels.
    const std::vector<std::uint32_t> property = {1, 1, 0xff000000, 2, 2, 1, 2, 3};
    EXPECT_EQ(forms::IconSizesWithin(property, 100).size(), 3U);
}

}  // namespace
