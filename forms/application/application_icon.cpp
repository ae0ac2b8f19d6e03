#include "forms/application/application_icon.h"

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

// Returns the resource's pixels as a square picture, or a null one.
QPixmap SquarePixmap(const char* name) {
    const QResource resource(QString::fromLatin1(name));
    const QByteArray pixels = resource.uncompressedData();  // the resource's own bytes
    const int side = static_cast<int>(std::lround(std::sqrt(pixels.size() / 4.0)));
    if (side == 0 || qsizetype{side} * side * 4 != pixels.size()) {
        return {};
    }
    const QImage view(reinterpret_cast<const uchar*>(pixels.constData()), side, side, side * 4,
                      QImage::Format_RGBA8888);
    return QPixmap::fromImage(view);  // copies the pixels
}

}  // namespace

QIcon ApplicationIcon() {
    QIcon icon;
    for (const char* name : kIconResources) {
        if (const QPixmap picture = SquarePixmap(name); !picture.isNull()) {
            icon.addPixmap(picture);
        }
    }
    return icon;
}

}  // namespace forms
