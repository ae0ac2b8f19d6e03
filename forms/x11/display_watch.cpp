#include "forms/x11/display_watch.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>
#include <csignal>

#include "forms/core/process_end.h"
#include "forms/core/toolkit_messages.h"

// Xlib's macros (None, Bool, Status...) clash with Qt's names: last.
#include <X11/Xlib.h>
#include <xcb/xcb.h>

namespace forms {
namespace {

QString Translated(const char* text, const QString& displayName) {
    return QCoreApplication::translate("forms::DisplayWatch", text).arg(displayName);
}

// What became of the connection, in the user's language.
QString BrokenConnection(int error, const QString& displayName) {
    switch (error) {
        case XCB_CONN_CLOSED_EXT_NOTSUPPORTED:
            return Translated(QT_TRANSLATE_NOOP("forms::DisplayWatch",
                                                "the connection to the display \"%1\" was closed: "
                                                "the display lacks an extension the program needs"),
                              displayName);
        case XCB_CONN_CLOSED_MEM_INSUFFICIENT:
            return Translated(QT_TRANSLATE_NOOP("forms::DisplayWatch",
                                                "the connection to the display \"%1\" was closed: "
                                                "out of memory"),
                              displayName);
        case XCB_CONN_CLOSED_REQ_LEN_EXCEED:
            return Translated(QT_TRANSLATE_NOOP("forms::DisplayWatch",
                                                "the connection to the display \"%1\" was closed: "
                                                "a request was longer than the display accepts"),
                              displayName);
        default:
            return Translated(QT_TRANSLATE_NOOP("forms::DisplayWatch",
                                                "the connection to the display \"%1\" was lost"),
                              displayName);
    }
}

}  // namespace

void WatchDisplayConnection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) {
        return;
    }
    // A request written after the server has gone would end the process by
    // SIGPIPE before any message could tell; ignored, the write fails, the
    // connection is marked broken, and the toolkit reports it.
    std::signal(SIGPIPE, SIG_IGN);
    xcb_connection_t* connection = x11->connection();
    const QString displayName = x11->display() != nullptr
                                    ? QString::fromLocal8Bit(XDisplayString(x11->display()))
                                    : qEnvironmentVariable("DISPLAY");
    // The toolkit reports a broken connection, whichever of its paths finds it
    // first, with a message on its way to exit(1); every message is a moment
    // to look at the connection. The message itself goes on.
    AddPermanentMessageFilter(
        [connection, displayName](QtMsgType, const QMessageLogContext&, const QString&) {
            if (const int error = xcb_connection_has_error(connection); error != 0) {
                ExitWithMessage(BrokenConnection(error, displayName));
            }
            return false;
        });
}

}  // namespace forms
