/*
 * Gives each caller's callback a filter object of its own on the application, so several can watch
 * the same messages independently.
 */
#include "forms/windows/window_messages.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QObject>
#include <utility>

namespace forms {
namespace {

class MessageWatch : public QObject, public QAbstractNativeEventFilter {
public:
    MessageWatch(QObject* parent, std::function<void(const MSG&)> watch)
        : QObject(parent), watch_(std::move(watch)) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        // The cast below relies on this type, under which the toolkit passes a MSG.
        if (eventType == "windows_generic_MSG") {
            watch_(*static_cast<const MSG*>(message));
        }
        // True would keep the message from the toolkit.
        return false;
    }

private:
    std::function<void(const MSG&)> watch_;
};

}  // namespace

void WatchWindowMessages(std::function<void(const MSG&)> watch) {
    // Owned by the toolkit's application, which it must not outlive.
    auto* filter = new MessageWatch(QCoreApplication::instance(), std::move(watch));
    // Destroying the filter also removes it from the application.
    QCoreApplication::instance()->installNativeEventFilter(filter);
}

}  // namespace forms
