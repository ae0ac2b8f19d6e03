/*
 * Keeps one process-wide list of filters behind Qt's message handler. The first filter added puts
 * Dispatch in Qt's place and saves the handler it replaces; a message no filter takes falls
 * through to that one. Adding, removing and dispatching hold the same lock, so a filter runs with
 * it held.
 */
#include "forms/core/toolkit_messages.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "forms/core/never_destroyed.h"

namespace forms {
namespace {

struct Chain {
    // The toolkit reports from its own threads too (a Wayland connection's
    // reader); a filter may report in turn, so the lock is recursive.
    std::recursive_mutex lock;
    std::vector<std::pair<int, MessageFilter>> filters;
    QtMessageHandler toolkitOutput = nullptr;
    // Ids are not reused: after 0, 1 and 2, removing 1 leaves 0 and 2, and the next is 3.
    int nextId = 0;
};

Chain& TheChain() {
    static NeverDestroyed<Chain> chain;
    return chain.object;
}

void Dispatch(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    Chain& chain = TheChain();
    const std::lock_guard hold(chain.lock);
    for (auto filter = chain.filters.rbegin(); filter != chain.filters.rend(); ++filter) {
        if (filter->second(type, context, text)) {
            return;
        }
    }
    chain.toolkitOutput(type, context, text);
}

int AddFilter(MessageFilter filter) {
    Chain& chain = TheChain();
    const std::lock_guard hold(chain.lock);
    // Install once only: a second install would return Dispatch itself as the saved output, and an
    // untaken message would recurse without end.
    if (chain.toolkitOutput == nullptr) {
        chain.toolkitOutput = qInstallMessageHandler(&Dispatch);
    }
    const int id = chain.nextId++;
    chain.filters.emplace_back(id, std::move(filter));
    return id;
}

}  // namespace

MessageFilterScope::MessageFilterScope(MessageFilter filter) : id_(AddFilter(std::move(filter))) {}

MessageFilterScope::~MessageFilterScope() {
    Chain& chain = TheChain();
    const std::lock_guard hold(chain.lock);
    std::erase_if(chain.filters, [this](const auto& entry) { return entry.first == id_; });
}

void AddPermanentMessageFilter(MessageFilter filter) {
    AddFilter(std::move(filter));
}

void WriteToToolkitOutput(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    Chain& chain = TheChain();
    const std::lock_guard hold(chain.lock);
    const QtMessageHandler output = chain.toolkitOutput;
    if (output != nullptr) {
        output(type, context, text);
    } else {
        // Reached only before the first filter is added, while no handler is saved.
        qt_message_output(type, context, text);
    }
}

}  // namespace forms
