/*
 * Holds back what Qt logs while a ToolkitStartGuard lives: a fatal message ends the process with
 * one line on stderr, and a start that succeeds gets its messages replayed in order. Hold picks
 * the reason from the messages that came before the fatal one. A Qt message handler is a plain
 * function with no user data, so the state lives at file scope and two guards must not overlap.
 */
#include "forms/toolkit_start.h"

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace forms {
namespace {

struct HeldMessage {
    QtMsgType type;
    QString text;
};

QString programName;
std::vector<HeldMessage> held;
QtMessageHandler previous = nullptr;

[[noreturn]] void FailToStart(const QString& reason) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(programName), qPrintable(reason));
    std::fflush(stderr);
    // The toolkit is half started: leave at once, without running its teardown.
    std::_Exit(EXIT_FAILURE);
}

QString NoDisplayReason() {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        return QStringLiteral("cannot open a window: no display is set (DISPLAY is empty)");
    }
    return QStringLiteral("cannot open a window: the display \"%1\" cannot be reached")
        .arg(QString::fromLocal8Bit(display));
}

void Hold(QtMsgType type, const QMessageLogContext& /*context*/, const QString& text) {
    if (type != QtFatalMsg) {
        held.push_back({type, text});
        return;
    }
    // The cause is looked for in the earlier messages; if none matches, the fatal text is cut to
    // its first line.
    for (const HeldMessage& message : held) {
        if (message.text.contains(u"could not connect to display")) {
            FailToStart(NoDisplayReason());
        }
    }
    FailToStart(QStringLiteral("cannot start the window system: ") + text.section(u'\n', 0, 0));
}

}  // namespace

ToolkitStartGuard::ToolkitStartGuard(QString name) {
    programName = std::move(name);
    held.clear();
    previous = qInstallMessageHandler(&Hold);
}

ToolkitStartGuard::~ToolkitStartGuard() {
    // The old handler comes back before the replay: with Hold still installed, each message would
    // only be held again.
    qInstallMessageHandler(previous);
    for (const HeldMessage& message : std::exchange(held, {})) {
        switch (message.type) {
            case QtDebugMsg:
                qDebug("%s", qPrintable(message.text));
                break;
            case QtInfoMsg:
                qInfo("%s", qPrintable(message.text));
                break;
            case QtWarningMsg:
                qWarning("%s", qPrintable(message.text));
                break;
            default:
                qCritical("%s", qPrintable(message.text));
                break;
        }
    }
}

}  // namespace forms
