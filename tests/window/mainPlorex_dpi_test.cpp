// The window's texts on screens of other resolutions, with and without the
// toolkit scaling the window: every text is whole inside its control. The
// test runs once per screen (tests/CMakeLists.txt), each described to the
// offscreen platform by a file of its own.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <memory>
#include <optional>

#include "tests/support/ui_driver.h"
#include "window/mainPlorex.h"

namespace {

// The rows and columns of an image that hold ink: pixels far from the
// background colour.
struct Ink {
    QRect box;  // empty when there is none
};

int Distance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
           std::abs(qBlue(a) - qBlue(b));
}

Ink InkOn(const QImage& image, const QRect& area, QRgb background) {
    Ink ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (Distance(image.pixel(x, y), background) > 200) {
                ink.box |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

// The box of the pixels of one colour (within a small tolerance).
QRect AreaOf(const QImage& image, QRgb colour) {
    QRect area;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (Distance(image.pixel(x, y), colour) < 24) {
                area |= QRect(x, y, 1, 1);
            }
        }
    }
    return area;
}

QImage Picture(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The least height of a text's ink that shows it whole, in device pixels:
// the height its font gives it, less what hinting at the device's pixels
// and faint antialiased edges take off.
qreal WholeInkHeight(const QWidget& widget, const QString& text) {
    return 0.75 * QFontMetricsF(widget.font(), &widget).tightBoundingRect(text).height() *
           widget.devicePixelRatioF();
}

class DesignedSizes : public ::testing::Test {
protected:
    void SetUp() override {
        form_ = std::make_unique<TmainPlorexForm>();
        ui_driver::ShowActive(*form_);
        ASSERT_EQ(ui_driver::Focused(), form_->SpinEdit1);
    }
    std::unique_ptr<TmainPlorexForm> form_;
};

TEST_F(DesignedSizes, TheSelectedDigitIsWholeInTheSpinBox) {
    auto* field = form_->SpinEdit1->findChild<QLineEdit*>();
    ASSERT_TRUE(field->hasSelectedText());
    const QImage picture = Picture(*field);
    const QRect selection = AreaOf(picture, field->palette().color(QPalette::Highlight).rgb());
    ASSERT_FALSE(selection.isEmpty()) << "no selection drawn";
    const Ink digit = InkOn(picture, selection, field->palette().color(QPalette::Highlight).rgb());
    const qreal expected = WholeInkHeight(*field, field->text());
    EXPECT_GE(digit.box.height(), expected)
        << "the digit shows " << digit.box.height() << " of its " << expected << " rows";
    const qreal width =
        0.75 * QFontMetricsF(field->font(), field).tightBoundingRect(field->text()).width() *
        field->devicePixelRatioF();
    EXPECT_GE(digit.box.width(), width)
        << "the digit shows " << digit.box.width() << " of its " << width << " columns";
}

TEST_F(DesignedSizes, TheCloseCaptionKeepsClearOfTheButtonsEdges) {
    QPushButton& button = *form_->BitBtn1;
    const QImage picture = Picture(button);
    // Inside the frame the style draws, the caption's letters right of the
    // picture: the button's middle third.
    const int frame = static_cast<int>(std::ceil(2 * button.devicePixelRatioF()));
    const QRect middle(picture.width() / 3, frame, picture.width() / 3,
                       picture.height() - 2 * frame);
    const Ink caption = InkOn(picture, middle, button.palette().color(QPalette::Button).rgb());
    ASSERT_FALSE(caption.box.isEmpty());
    EXPECT_GE(caption.box.height(), WholeInkHeight(button, QStringLiteral("Cose")));
    EXPECT_GT(caption.box.top(), middle.top()) << "the caption reaches the top edge";
    EXPECT_LT(caption.box.bottom(), middle.bottom()) << "the caption reaches the bottom edge";
}

TEST_F(DesignedSizes, EachGridTextIsWholeAboveItsRowsLine) {
    forms::TStringGrid& grid = *form_->StringGrid1;
    const QImage picture = Picture(*grid.viewport());
    const qreal ratio = grid.devicePixelRatioF();
    for (int row = 1; row < grid.rowCount(); ++row) {
        for (int column = 0; column < grid.columnCount(); ++column) {
            const QRect cell = grid.visualRect(grid.model()->index(row, column));
            // The cell without its grid line, in device pixels.
            const QRect inside(std::lround(cell.left() * ratio), std::lround(cell.top() * ratio),
                               std::lround((cell.width() - 1) * ratio),
                               std::lround((cell.height() - 1) * ratio));
            const QRgb background = picture.pixel(inside.right() - 1, inside.bottom() - 1);
            const Ink text = InkOn(picture, inside.adjusted(1, 1, -1, -1), background);
            const QString shown = grid.item(row, column)->text();
            ASSERT_FALSE(text.box.isEmpty()) << shown.toStdString();
            EXPECT_GE(text.box.height(), WholeInkHeight(grid, shown)) << shown.toStdString();
            EXPECT_LT(text.box.bottom(), inside.bottom() - 1) << shown.toStdString();
        }
    }
}

}  // namespace
