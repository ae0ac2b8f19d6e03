// The window's icon at the sizes a task bar asks for, each one drawn for its
// size rather than enlarged from a smaller one.
#include "forms/application/application_icon.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

namespace {

TEST(ApplicationIcon, ComesAtEverySizeFrom16To256) {
    const QIcon icon = forms::ApplicationIcon();
    const QList<QSize> expected = {{16, 16}, {24, 24},   {32, 32},  {48, 48},
                                   {64, 64}, {128, 128}, {256, 256}};
    EXPECT_EQ(icon.availableSizes(), expected);
    for (const QSize& size : expected) {
        const QImage image = icon.pixmap(size, 1.0).toImage();
        ASSERT_EQ(image.size(), size);
        // The calculator's body starts 4/32 of the width in: at every size
        // the column before it is clear and its own fully covered, where an
        // enlarged picture would blur the edge over several columns.
        const int edge = 4 * size.width() / 32;
        const int middle = size.height() / 2;
        EXPECT_EQ(qAlpha(image.pixel(edge - 1, middle)), 0) << size.width();
        EXPECT_EQ(qAlpha(image.pixel(edge, middle)), 255) << size.width();
    }
}

}  // namespace
