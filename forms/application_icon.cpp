#include "forms/application_icon.h"

#include <QImage>
#include <QPixmap>
#include <QResource>
#include <cmath>

namespace forms {
namespace {

// The sizes a task bar, a switcher or a dock asks for, 32 among them.
constexpr const char* kIconResources[] = {
    ":/MAINICON-16", ":/MAINICON-24",  ":/MAINICON",     ":/MAINICON-48",
    ":/MAINICON-64", ":/MAINICON-128", ":/MAINICON-256",
};

// Returns the resource's pixels as a square image, or a null one.
QImage SquareImage(const char* name) {
    const QResource resource(QString::fromLatin1(name));
    const QByteArray pixels = resource.uncompressedData();
    const int side = static_cast<int>(std::lround(std::sqrt(pixels.size() / 4.0)));
    if (side == 0 || qsizetype{side} * side * 4 != pixels.size()) {
        return {};
    }
    const QImage view(reinterpret_cast<const uchar*>(pixels.constData()), side, side, side * 4,
                      QImage::Format_RGBA8888);
    return view.copy();  // the resource's data goes when it does
}

}  // namespace

QIcon ApplicationIcon() {
    QIcon icon;
    for (const char* name : kIconResources) {
        if (const QImage image = SquareImage(name); !image.isNull()) {
            icon.addPixmap(QPixmap::fromImage(image));
        }
    }
    return icon;
}

}  // namespace forms
