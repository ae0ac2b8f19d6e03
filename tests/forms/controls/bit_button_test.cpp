// The close button painted at the device pixel ratios of HiDPI screens: its
// cross keeps edges as sharp as the caption's, and at ratio 1 it is the
// picture it always was.
#include "forms/controls/bit_button.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The cross is dark red, the caption near black: in the green channel both
// stand out from the button face.
int Ink(QRgb pixel) {
    return 255 - qGreen(pixel);
}
bool IsRed(QRgb pixel) {
    return qRed(pixel) - qGreen(pixel) > 60;
}

// The mean width, in device pixels, of the edges that scan lines cross in
// the box: the pixels between 10 % and 90 % of the way from the face to the
// ink. One pixel or less is a sharp edge; an enlarged picture spreads it.
double MeanEdgeWidth(const QImage& image, const QRect& box) {
    int ink = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            ink = std::max(ink, Ink(image.pixel(x, y)));
        }
    }
    int edges = 0;
    int partial = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        // The face may be shaded from top to bottom: take each line's own.
        int face = 255;
        for (int x = box.left(); x <= box.right(); ++x) {
            face = std::min(face, Ink(image.pixel(x, y)));
        }
        const double range = std::max(1, ink - face);
        int level = 0;  // -1 at the face, +1 on the ink
        int lastFull = 0;
        for (int x = box.left(); x <= box.right(); ++x) {
            const double share = (Ink(image.pixel(x, y)) - face) / range;
            const int now = share <= 0.1 ? -1 : share >= 0.9 ? 1 : 0;
            if (now != 0) {
                if (level != 0 && now != level) {
                    ++edges;
                    partial += x - lastFull - 1;
                }
                level = now;
                lastFull = x;
            }
        }
    }
    return edges == 0 ? 0 : static_cast<double>(partial) / edges;
}

bool IsRedOrCaption(QRgb pixel, bool red) {
    return red ? IsRed(pixel) : Ink(pixel) > 160 && !IsRed(pixel);
}

// The box around the red pixels, or around the dark ones right of them,
// with a margin.
QRect Find(const QImage& image, bool red, int fromX = 0, int inset = 0, int margin = 2) {
    QRect box;
    for (int y = inset; y < image.height() - inset; ++y) {
        for (int x = std::max(fromX, inset); x < image.width() - inset; ++x) {
            if (IsRedOrCaption(image.pixel(x, y), red)) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box.adjusted(-margin, -margin, margin, margin) & image.rect();
}

// The picture on the button's face, pixel for device pixel: at the
// picture's own ratio, so that the painter does not shrink it to 18 pixels.
QImage OnButtonFace(const QPixmap& picture) {
    QImage image(picture.size(), QImage::Format_RGB32);
    image.setDevicePixelRatio(picture.devicePixelRatio());
    image.fill(QColor(0xEF, 0xEF, 0xEF));
    QPainter(&image).drawPixmap(0, 0, picture);
    return image;
}

// The picture alone, as the icon gives it for each ratio, drawn afresh at
// the ratio: its edges stay sharp (an enlarged picture's spread over the
// ratio times a pixel), and the cross covers the same part of the picture:
// the ratio times its place and size at ratio 1, to a device pixel or so.
TEST(CloseButtonSharpness, TheCrossIsDrawnForEveryPixelRatio) {
    forms::TBitBtn button;
    button.SetKind("bkClose");
    const auto drawnAt = [&button](qreal ratio, QRectF& cross) {
        const QPixmap picture = button.icon().pixmap(QSize(18, 18), ratio);
        EXPECT_EQ(picture.width(), qRound(18 * ratio)) << ratio;
        const QImage image = OnButtonFace(picture);
        const QRect box = Find(image, /*red=*/true);
        const QRect red = Find(image, /*red=*/true, 0, 0, /*margin=*/0);
        cross = QRectF(red.x() / ratio, red.y() / ratio, red.width() / ratio, red.height() / ratio);
        return MeanEdgeWidth(image, box);
    };
    QRectF atOne;
    const double widthAtOne = drawnAt(1, atOne);
    for (const qreal ratio : {1.25, 1.5, 2.0, 3.0}) {
        QRectF cross;
        const double width = drawnAt(ratio, cross);
        std::printf(
            "ratio %.2f: the cross's edges %.2f px (ratio 1: %.2f px), its place %.1f,%.1f"
            " %.1fx%.1f (ratio 1: %.0f,%.0f %.0fx%.0f)\n",
            ratio, width, widthAtOne, cross.x(), cross.y(), cross.width(), cross.height(),
            atOne.x(), atOne.y(), atOne.width(), atOne.height());
        // A slanted edge crossed by a scan line spans up to two pixels.
        EXPECT_LE(width, 2.0) << "ratio " << ratio << ": the cross was enlarged";
        // In the 18-pixel picture's units, a pixel either way at each edge.
        const qreal slack = 1.0;
        EXPECT_LE(std::abs(cross.left() - atOne.left()), slack) << "ratio " << ratio;
        EXPECT_LE(std::abs(cross.top() - atOne.top()), slack) << "ratio " << ratio;
        EXPECT_LE(std::abs(cross.right() - atOne.right()), slack) << "ratio " << ratio;
        EXPECT_LE(std::abs(cross.bottom() - atOne.bottom()), slack) << "ratio " << ratio;
    }
}

// The button as the window shows it at this process's pixel ratio (set with
// QT_SCALE_FACTOR): the cross's edges are no wider than the caption's.
TEST(CloseButtonSharpness, OnTheScreenTheCrossIsAsSharpAsTheCaption) {
    QWidget window;
    auto* button = new forms::TBitBtn(&window);
    button->SetKind("bkClose");
    button->setGeometry(10, 10, 75, 25);
    window.resize(95, 45);
    window.show();
    const qreal ratio = window.devicePixelRatio();
    const QImage image = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.width(), qRound(75 * ratio));
    const QRect cross = Find(image, /*red=*/true);
    const QRect caption = Find(image, /*red=*/false, cross.right() + 1, qRound(4 * ratio));
    ASSERT_TRUE(cross.isValid() && caption.isValid());
    const double crossWidth = MeanEdgeWidth(image, cross);
    const double captionWidth = MeanEdgeWidth(image, caption);
    std::printf("screen ratio %.2f: cross edges %.2f px, caption edges %.2f px\n", ratio,
                crossWidth, captionWidth);
    // A slanted edge crossed by a scan line spans up to two pixels; the
    // enlarged 18-pixel picture spread its edges over the ratio times that.
    EXPECT_LE(crossWidth, 2.0);
    EXPECT_LE(crossWidth, captionWidth + 1.0);
    // For a person to look at, in the build tree.
    const QString name = QString("close-button-ratio-%1.png").arg(ratio);
    EXPECT_TRUE(image.save(QDir::current().filePath(name)));
}

TEST(CloseButtonSharpness, AtRatioOneTheCrossIsThePictureItWas) {
    forms::TBitBtn button;
    button.SetKind("bkClose");
    const std::string data = PLOREX_TEST_DATA;
    for (const auto& [mode, file] : {std::pair{QIcon::Normal, "/close-glyph-18.png"},
                                     std::pair{QIcon::Disabled, "/close-glyph-18-disabled.png"}}) {
        const QImage expected(QString::fromStdString(data + file));
        ASSERT_FALSE(expected.isNull()) << file;
        const QImage painted = button.icon().pixmap(QSize(18, 18), 1.0, mode).toImage();
        EXPECT_EQ(painted.convertToFormat(QImage::Format_ARGB32), expected) << file;
    }
}

}  // namespace
