/*
 * Holds back what the toolkit prints while it starts, and turns a fatal failure into one
 * translated sentence before the process ends. While a guard lives, Hold queues each message that
 * is not fatal; a fatal one makes it sort the queue into reasons per platform plugin and leave
 * through FailToStart. When the start succeeds, the guard's destructor sends the queue out in its
 * original order. The queue and the language are shared by the whole file, so two guards must not
 * overlap.
 */
#include "forms/application/toolkit_start.h"

#include <QRegularExpression>
#include <QStringList>
#include <QtGlobal>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "forms/application/translations.h"
#include "forms/core/process_end.h"
#include "forms/core/toolkit_messages.h"

namespace forms {
namespace {

// A message as it came, to go out later with its context.
struct HeldMessage {
    QtMsgType type;
    // Copies, because a log context only points at its strings, which need not outlive the
    // handler's call.
    std::string category;
    std::string file;
    std::string function;
    int line;
    QString text;
};

std::vector<HeldMessage> held;
// The language of the start's messages, while a guard holds them.
const Translations* startLanguage = nullptr;

// The application does not exist yet: the catalogue is asked directly.
QString Tr(const char* source) {
    return startLanguage->Translate("forms::ToolkitStart", source);
}

// The toolkit is half started: ExitWithMessage leaves at once, without its teardown.
[[noreturn]] void FailToStart(const QString& reason) {
    ExitWithMessage(reason);
}

QString DisplayProblem() {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr) {
        return Tr(
            QT_TRANSLATE_NOOP("forms::ToolkitStart", "no display is set (DISPLAY is not set)"));
    }
    if (*display == '\0') {
        return Tr(QT_TRANSLATE_NOOP("forms::ToolkitStart", "no display is set (DISPLAY is empty)"));
    }
    return Tr(QT_TRANSLATE_NOOP("forms::ToolkitStart", "the display \"%1\" cannot be reached"))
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
            // Waits for the next plugin line to claim it; reasons that no plugin line follows are
            // returned after the parts.
            reasons << (IsNoDisplay(message.text) ? DisplayProblem() : message.text.trimmed());
            continue;
        }
        const QString plugin = match.captured(1);
        QString part;
        if (!message.text.contains(u"Could not find")) {
            part = Tr(QT_TRANSLATE_NOOP("forms::ToolkitStart", "the platform plugin \"%1\" failed"))
                       .arg(plugin);
        } else if (installedPlugins.isEmpty()) {
            part = Tr(QT_TRANSLATE_NOOP("forms::ToolkitStart",
                                        "the platform plugin \"%1\" is not installed"))
                       .arg(plugin);
        } else {
            // Both texts go in with one call, so a "%2" inside the plugin's name is not taken for
            // a placeholder.
            part = Tr(QT_TRANSLATE_NOOP("forms::ToolkitStart",
                                        "the platform plugin \"%1\" is not installed "
                                        "(available: %2)"))
                       .arg(plugin, installedPlugins);
        }
        if (!reasons.isEmpty()) {
            // Counts a plugin only when the display is its sole reason; one more line beside it
            // makes the lists differ.
            noDisplayFailures += reasons == QStringList{DisplayProblem()} ? 1 : 0;
            part += QStringLiteral(": ") + reasons.join(u"; ");
        }
        parts << part;
        reasons.clear();
    }
    // One "could not connect to display" line, then one plugin line: one part, one count, no
    // reasons left over, so true. A second plugin tried makes two parts, and all of them are
    // reported.
    onlyNoDisplay = parts.size() == 1 && noDisplayFailures == 1 && reasons.isEmpty();
    return parts + reasons;
}

// The installed plugins, as the toolkit's fatal message lists them.
QString InstalledPlugins(const QString& fatalText) {
    // The lazy capture leaves the closing full stop out: "are: xcb, offscreen." gives "xcb,
    // offscreen". Without a match the result is empty, and no list is shown.
    static const QRegularExpression list(
        QStringLiteral("Available platform plugins are: ([^\n]*?)\\.?\n?$"),
        QRegularExpression::MultilineOption);
    return list.match(fatalText).captured(1);
}

// A context's pointers may be null, from which a std::string must not be built.
std::string OrEmpty(const char* text) {
    return text != nullptr ? text : "";
}

bool Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        held.push_back({type, OrEmpty(context.category), OrEmpty(context.file),
                        OrEmpty(context.function), context.line, text});
        return true;
    }
    // From here control does not return: the queued lines are told in the exit message, not
    // replayed.
    bool onlyNoDisplay = false;
    const QStringList failures = PluginFailures(InstalledPlugins(text), onlyNoDisplay);
    if (onlyNoDisplay) {
        FailToStart(Tr(QT_TRANSLATE_NOOP("forms::ToolkitStart", "cannot open a window: %1"))
                        .arg(DisplayProblem()));
    }
    const QString cannotStart =
        Tr(QT_TRANSLATE_NOOP("forms::ToolkitStart", "cannot start the window system: %1"));
    FailToStart(
        cannotStart.arg(failures.isEmpty() ? text.section(u'\n', 0, 0) : failures.join(u"; ")));
}

}  // namespace

ToolkitStartGuard::ToolkitStartGuard(const Translations& translations) {
    held.clear();
    // Set before the filter goes in, since Hold needs it through Tr as soon as a fatal message
    // comes.
    startLanguage = &translations;
    holding_ = std::make_unique<MessageFilterScope>(&Hold);
}

ToolkitStartGuard::~ToolkitStartGuard() {
    // The filter goes first: Hold must not run once the language is null.
    holding_.reset();
    startLanguage = nullptr;
    for (const HeldMessage& message : std::exchange(held, {})) {
        const QMessageLogContext context(message.file.c_str(), message.line,
                                         message.function.c_str(), message.category.c_str());
        WriteToToolkitOutput(message.type, context, message.text);
    }
}

}  // namespace forms
