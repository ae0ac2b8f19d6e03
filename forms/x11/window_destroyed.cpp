#include "forms/x11/window_destroyed.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace forms {
namespace {

// Watches the X events for the destruction of the window's native window;
// the window owns it.
class DestroyWatch : public QObject, public QAbstractNativeEventFilter {
public:
    explicit DestroyWatch(QWidget& window) : QObject(&window), window_(&window) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_DESTROY_NOTIFY || window_.isNull()) {
            return false;
        }
        const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
        const QWindow* handle = window_->windowHandle();
        if (handle != nullptr && handle->handle() != nullptr &&
            destroyed->window == static_cast<xcb_window_t>(handle->winId())) {
            // After the toolkit has seen the event too, outside its handling.
            QTimer::singleShot(0, window_.data(), [window = window_] {
                if (window) {
                    window->close();
                }
            });
        }
        return false;
    }

private:
    QPointer<QWidget> window_;
};

}  // namespace

void CloseWhenDestroyedFromOutside(QWidget& window) {
    if (qGuiApp->nativeInterface<QNativeInterface::QX11Application>() != nullptr) {
        new DestroyWatch(window);  // the window owns it
    }
}

}  // namespace forms
