#include "forms/application/application_icon.h"

#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QResource>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <cmath>
#include <vector>

namespace forms {
namespace {

// The sizes a task bar, a switcher or a dock asks for, 32 among them.
constexpr const char* kIconResources[] = {
    ":/MAINICON-16", ":/MAINICON-24",  ":/MAINICON",     ":/MAINICON-48",
    ":/MAINICON-64", ":/MAINICON-128", ":/MAINICON-256",
};

// A resource of square RGBA pixels and its side; 0 when it is none.
struct SquareResource {
    const char* name;
    int side;
};

// Reads the side from the resource's length, without touching its pixels.
int SideOf(const char* name) {
    const QResource resource(QString::fromLatin1(name));
    const qint64 bytes = resource.isValid() ? resource.uncompressedSize() : 0;
    const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(bytes) / 4.0)));
    return qsizetype{side} * side * 4 == bytes ? side : 0;
}

// The resource's pixels as a picture: a copy, the resource stays as it is.
// Stored as they are, the pixels are read in place; compressed, inflated first.
QPixmap PixmapOf(const SquareResource& square) {
    const QResource resource(QString::fromLatin1(square.name));
    const QByteArray inflated = resource.compressionAlgorithm() == QResource::NoCompression
                                    ? QByteArray()
                                    : resource.uncompressedData();
    const uchar* pixels =
        inflated.isNull() ? resource.data() : reinterpret_cast<const uchar*>(inflated.constData());
    const QImage view(pixels, square.side, square.side, square.side * 4, QImage::Format_RGBA8888);
    // One copy, in the format a window system's icon takes (X11's
    // _NET_WM_ICON: ARGB words), which the picture then keeps: the toolkit
    // reads it from the picture without converting it again.
    return QPixmap::fromImage(view.convertToFormat(QImage::Format_ARGB32), Qt::NoFormatConversion);
}

// Makes each picture when it is asked for, from the resource of its size,
// and keeps none: the program's own pixels are in its resources already, and
// a task bar asks for each size once.
class ResourceIconEngine : public QIconEngine {
public:
    explicit ResourceIconEngine(std::vector<SquareResource> squares)
        : squares_(std::move(squares)) {}

    QIconEngine* clone() const override { return new ResourceIconEngine(squares_); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const SquareResource& square : squares_) {
            sizes.append(QSize(square.side, square.side));
        }
        return sizes;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = Nearest(size).side;
        return QSize(side, side).scaled(size, Qt::KeepAspectRatio).boundedTo(QSize(side, side));
    }

    // Other sizes are made from the nearest larger one.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap picture = PixmapOf(Nearest(size));
        const QSize actual = actualSize(size, mode, state);
        if (picture.size() != actual) {
            picture = picture.scaled(actual, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        if (mode != QIcon::Normal && qApp != nullptr) {
            const QStyleOption option;
            picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
        }
        return picture;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

private:
    // The smallest resource at least as large as the size asked for, else the largest.
    const SquareResource& Nearest(const QSize& size) const {
        const int wanted = std::max(size.width(), size.height());
        const auto larger =
            std::find_if(squares_.begin(), squares_.end(),
                         [wanted](const SquareResource& square) { return square.side >= wanted; });
        return larger != squares_.end() ? *larger : squares_.back();
    }

    std::vector<SquareResource> squares_;  // from the smallest to the largest
};

}  // namespace

QIcon ApplicationIcon() {
    std::vector<SquareResource> squares;
    for (const char* name : kIconResources) {
        if (const int side = SideOf(name); side > 0) {
            squares.push_back({name, side});
        }
    }
    if (squares.empty()) {
        return {};
    }
    std::sort(squares.begin(), squares.end(),
              [](const SquareResource& a, const SquareResource& b) { return a.side < b.side; });
    return QIcon(new ResourceIconEngine(std::move(squares)));  // the icon owns it
}

}  // namespace forms
