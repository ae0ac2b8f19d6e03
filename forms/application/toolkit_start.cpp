#include "forms/application/toolkit_start.h"

#include <QRegularExpression>
#include <QStringList>
#include <QtGlobal>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "forms/core/process_end.h"
#include "forms/core/toolkit_messages.h"

namespace forms {
namespace {

// A message as it came, to go out later with its context.
struct HeldMessage {
    QtMsgType type;
    std::string category;
    std::string file;
    std::string function;
    int line;
    QString text;
};

std::vector<HeldMessage> held;

// The toolkit is half started: ExitWithMessage leaves at once, without its teardown.
[[noreturn]] void FailToStart(const QString& reason) {
    ExitWithMessage(reason);
}

QString DisplayProblem() {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        return QStringLiteral("no display is set (DISPLAY is empty)");
    }
    return QStringLiteral("the display \"%1\" cannot be reached")
        .arg(QString::fromLocal8Bit(display));
}

bool IsNoDisplay(const QString& text) {
    return text.contains(u"could not connect to display");
}

// The toolkit names each platform plugin it tried, after the lines in which
// the plugin said why it failed. Returns one part per plugin, with its
// reasons, and any other lines the toolkit printed.
QStringList PluginFailures(const QString& installedPlugins, bool& onlyNoDisplay) {
    static const QRegularExpression pluginName(QStringLiteral("platform plugin \"([^\"]*)\""));
    QStringList parts;
    QStringList reasons;
    int noDisplayFailures = 0;
    for (const HeldMessage& message : held) {
        const QRegularExpressionMatch match = pluginName.match(message.text);
        if (message.category != "qt.qpa.plugin" || !match.hasMatch()) {
            reasons << (IsNoDisplay(message.text) ? DisplayProblem() : message.text.trimmed());
            continue;
        }
        QString part = QStringLiteral("the platform plugin \"%1\" ").arg(match.captured(1));
        if (message.text.contains(u"Could not find")) {
            part += u"is not installed";
            if (!installedPlugins.isEmpty()) {
                part += QStringLiteral(" (available: %1)").arg(installedPlugins);
            }
        } else {
            part += u"failed";
        }
        if (!reasons.isEmpty()) {
            noDisplayFailures += reasons == QStringList{DisplayProblem()} ? 1 : 0;
            part += QStringLiteral(": ") + reasons.join(u"; ");
        }
        parts << part;
        reasons.clear();
    }
    onlyNoDisplay = parts.size() == 1 && noDisplayFailures == 1 && reasons.isEmpty();
    return parts + reasons;
}

// The installed plugins, as the toolkit's fatal message lists them.
QString InstalledPlugins(const QString& fatalText) {
    static const QRegularExpression list(
        QStringLiteral("Available platform plugins are: ([^\n]*?)\\.?\n?$"),
        QRegularExpression::MultilineOption);
    return list.match(fatalText).captured(1);
}

std::string OrEmpty(const char* text) {
    return text != nullptr ? text : "";
}

bool Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        held.push_back({type, OrEmpty(context.category), OrEmpty(context.file),
                        OrEmpty(context.function), context.line, text});
        return true;
    }
    bool onlyNoDisplay = false;
    const QStringList failures = PluginFailures(InstalledPlugins(text), onlyNoDisplay);
    if (onlyNoDisplay) {
        FailToStart(QStringLiteral("cannot open a window: ") + DisplayProblem());
    }
    if (failures.isEmpty()) {
        FailToStart(QStringLiteral("cannot start the window system: ") + text.section(u'\n', 0, 0));
    }
    FailToStart(QStringLiteral("cannot start the window system: ") + failures.join(u"; "));
}

}  // namespace

ToolkitStartGuard::ToolkitStartGuard() {
    held.clear();
    holding_ = std::make_unique<MessageFilterScope>(&Hold);
}

ToolkitStartGuard::~ToolkitStartGuard() {
    holding_.reset();
    for (const HeldMessage& message : std::exchange(held, {})) {
        const QMessageLogContext context(message.file.c_str(), message.line,
                                         message.function.c_str(), message.category.c_str());
        WriteToToolkitOutput(message.type, context, message.text);
    }
}

}  // namespace forms
