/*
 * Ends the program before its first window when the default visual of the X display has a pixel
 * layout missing from a fixed table. RequireDrawableDisplay needs a running QGuiApplication, from
 * which it gets the display; IsDrawable compares visual class, depth, storage size and colour
 * masks, and ClassName serves only the error text.
 */
#include "forms/x11/display_depth.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>
#include <array>

#include "forms/core/process_end.h"

// Xlib's macros (None, Bool, Status...) clash with Qt's names: last.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace forms {
namespace {

// A pixel layout the toolkit paints: bits per pixel, depth and the red and
// blue masks (green lies between them), in either order.
struct PixelLayout {
    int bitsPerPixel;
    int depth;
    unsigned long red;
    unsigned long blue;
};

// A row must match in full. Depth 24 needs 32 bits per pixel, so a display that packs it into 24
// is refused; depth 32 is listed twice, for channels of 8 bits (0xff) and of 10 (0x3ff).
constexpr std::array kDrawableLayouts{
    PixelLayout{16, 15, 0x7c00, 0x1f},   PixelLayout{16, 16, 0xf800, 0x1f},
    PixelLayout{32, 24, 0xff0000, 0xff}, PixelLayout{32, 30, 0x3ff00000, 0x3ff},
    PixelLayout{32, 32, 0xff0000, 0xff}, PixelLayout{32, 32, 0x3ff00000, 0x3ff},
};

// Depth counts the bits in use, not the storage a pixel takes, which the server's format list
// tells. A depth absent from it gives 0, which matches no row.
int BitsPerPixel(Display* display, int depth) {
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    int bits = 0;
    for (int i = 0; i < count; ++i) {
        if (formats[i].depth == depth) {
            bits = formats[i].bits_per_pixel;
        }
    }
    XFree(formats);
    return bits;
}

bool IsDrawable(Display* display, const Visual& visual, int depth) {
    if (visual.c_class != TrueColor && visual.c_class != DirectColor) {
        return false;  // the pixels are colour-map entries
    }
    const int bits = BitsPerPixel(display, depth);
    for (const PixelLayout& layout : kDrawableLayouts) {
        // Red and blue may be swapped: red 0xff with blue 0xff0000 fits the 24-bit row as well.
        const bool masks = (visual.red_mask == layout.red && visual.blue_mask == layout.blue) ||
                           (visual.red_mask == layout.blue && visual.blue_mask == layout.red);
        if (layout.bitsPerPixel == bits && layout.depth == depth && masks) {
            return true;
        }
    }
    return false;
}

const char* ClassName(int visualClass) {
    switch (visualClass) {
        case StaticGray:
            return "StaticGray";
        case GrayScale:
            return "GrayScale";
        case StaticColor:
            return "StaticColor";
        case PseudoColor:
            return "PseudoColor";
        case TrueColor:
            return "TrueColor";
        // DirectColor is the one X visual class left; IsDrawable admits it, yet it can still fail
        // on depth or masks.
        default:
            return "DirectColor";
    }
}

}  // namespace

void RequireDrawableDisplay() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->display() == nullptr) {
        return;
    }
    // The toolkit opens its windows on the display's default screen, in the
    // screen's default visual.
    Display* display = x11->display();
    const int screen = DefaultScreen(display);
    const int depth = DefaultDepth(display, screen);
    if (IsDrawable(display, *DefaultVisual(display, screen), depth)) {
        return;
    }
    ExitWithMessage(
        QCoreApplication::translate(
            "forms::DisplayDepth",
            "cannot open a window: the display \"%1\" has %2-bit colour (%3), and the program "
            "draws in true colour of 15, 16, 24 or 30 bits only")
            .arg(QString::fromLocal8Bit(XDisplayString(display)))
            .arg(depth)
            .arg(QString::fromLatin1(ClassName(DefaultVisual(display, screen)->c_class))));
}

}  // namespace forms
