// The one handler of the toolkit's messages (its warnings, the platform
// plugins' reports, its fatal errors). Parts of the layer that must see them
// add a filter; a message passes the filters, the newest first, until one
// takes it, and what none takes goes to the toolkit's own output.
#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

namespace forms {

// Looks at a message; returns true when it took it (it goes no further).
using MessageFilter =
    std::function<bool(QtMsgType type, const QMessageLogContext& context, const QString& text)>;

// A filter, in the chain while this object lives.
class MessageFilterScope {
public:
    explicit MessageFilterScope(MessageFilter filter);
    ~MessageFilterScope();
    MessageFilterScope(const MessageFilterScope&) = delete;
    MessageFilterScope& operator=(const MessageFilterScope&) = delete;

private:
    int id_;
};

// Adds a filter for the rest of the run.
void AddPermanentMessageFilter(MessageFilter filter);

// Writes a message to the toolkit's own output, past every filter.
void WriteToToolkitOutput(QtMsgType type, const QMessageLogContext& context, const QString& text);

}  // namespace forms
