#include "forms/linux/compositor_watch.h"

#include <QGuiApplication>

#include "forms/core/process_end.h"
#include "forms/core/toolkit_messages.h"

namespace forms {

void WatchCompositorConnection() {
    if (QGuiApplication::platformName() != u"wayland") {
        return;
    }
    // The chain holds its lock while a filter runs, so a second thread's
    // report waits here until the process has ended.
    AddPermanentMessageFilter([](QtMsgType, const QMessageLogContext&, const QString& text) {
        if (text.startsWith(u"The Wayland connection broke")) {
            ExitWithMessage(text.trimmed());
        }
        return false;
    });
}

}  // namespace forms
