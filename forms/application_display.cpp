#include "forms/application_display.h"

#include <QGuiApplication>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <utility>

// Xlib's macros (None, Bool, Status...) clash with Qt's names: last.
#include <X11/Xlib.h>
#include <xcb/xcb.h>

namespace forms {
namespace {

QString programName;
QString displayName;
xcb_connection_t* connection = nullptr;
QtMessageHandler previous = nullptr;

const char* BrokenConnectionReason(int error) {
    switch (error) {
        case XCB_CONN_CLOSED_EXT_NOTSUPPORTED:
            return "was closed: the display lacks an extension the program needs";
        case XCB_CONN_CLOSED_MEM_INSUFFICIENT:
            return "was closed: out of memory";
        case XCB_CONN_CLOSED_REQ_LEN_EXCEED:
            return "was closed: a request was longer than the display accepts";
        default:
            return "was lost";
    }
}

// The toolkit reports a broken connection, whichever of its paths finds it
// first, with a message on its way to exit(1); every message is a moment to
// look at the connection.
void CheckConnection(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (const int error = xcb_connection_has_error(connection); error != 0) {
        std::fprintf(stderr, "%s: the connection to the display \"%s\" %s\n",
                     qPrintable(programName), qPrintable(displayName),
                     BrokenConnectionReason(error));
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    previous(type, context, text);
}

}  // namespace

void WatchDisplayConnection(QString name) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) {
        return;
    }
    programName = std::move(name);
    connection = x11->connection();
    displayName = x11->display() != nullptr ? QString::fromLocal8Bit(XDisplayString(x11->display()))
                                            : qEnvironmentVariable("DISPLAY");
    previous = qInstallMessageHandler(&CheckConnection);
}

}  // namespace forms
