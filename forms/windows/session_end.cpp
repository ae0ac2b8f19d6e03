#include "forms/windows/session_end.h"

#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QObject>

namespace forms {
namespace {

class SessionEndFilter : public QObject, public QAbstractNativeEventFilter {
public:
    explicit SessionEndFilter(QObject* parent) : QObject(parent) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType == "windows_generic_MSG") {
            const MSG& msg = *static_cast<const MSG*>(message);
            if (msg.message == WM_ENDSESSION && msg.wParam == TRUE) {
                // Without the C library's and the DLLs' ends: the toolkit's
                // objects still live, and there is nothing to write out.
                TerminateProcess(GetCurrentProcess(), EXIT_SUCCESS);
            }
        }
        return false;
    }
};

}  // namespace

void EndWithTheSession() {
    // Owned by the toolkit's application, which it must not outlive.
    auto* filter = new SessionEndFilter(QCoreApplication::instance());
    QCoreApplication::instance()->installNativeEventFilter(filter);
}

}  // namespace forms
