#include "forms/x11/window_names.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>

// Xlib's macros (None, Bool, Status...) clash with Qt's names: last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace forms {
namespace {

// Writes the names once the toolkit has written its own: the toolkit writes
// the caption when it creates the native window, before the window's show
// event, and on each change of the caption, before its change event.
class WindowNamesFollower : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::WindowTitleChange) {
            WriteWindowNames(*static_cast<QWidget*>(watched));
        }
        return false;
    }
};

bool IsLatin1(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

void Write(Display* display, Window window, Atom property, Atom type, const QByteArray& bytes) {
    XChangeProperty(display, window, property, type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(bytes.constData()),
                    static_cast<int>(bytes.size()));
}

// A text property as the ICCCM reads it: STRING for Latin-1, else UTF-8.
void WriteText(Display* display, Window window, Atom property, Atom utf8, const QString& text) {
    if (IsLatin1(text)) {
        Write(display, window, property, XA_STRING, text.toLatin1());
    } else {
        Write(display, window, property, utf8, text.toUtf8());
    }
}

}  // namespace

void WriteWindowNames(QWidget& widget) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    QWindow* handle = widget.windowHandle();
    if (x11 == nullptr || x11->display() == nullptr || handle == nullptr ||
        handle->handle() == nullptr) {
        return;
    }
    // Through Xlib, as the toolkit writes WM_NAME: its request is queued in
    // Xlib's buffer, and this one goes out after it.
    Display* display = x11->display();
    const auto window = static_cast<Window>(handle->winId());
    // The caption as the toolkit writes it to _NET_WM_NAME: the application
    // name stands in for an empty one.
    const QString title = QCoreApplication::applicationName();
    const QString caption = handle->title().isEmpty() ? title : handle->title();
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    WriteText(display, window, XA_WM_NAME, utf8, caption);
    WriteText(display, window, XA_WM_ICON_NAME, utf8, title);
    Write(display, window, XInternAtom(display, "_NET_WM_ICON_NAME", False), utf8, title.toUtf8());
    XFlush(display);
}

void FollowWindowNames(QWidget& window) {
    window.installEventFilter(new WindowNamesFollower(&window));  // the window owns it
}

}  // namespace forms
