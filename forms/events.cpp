/*
 * Runs a handler if set and passes whatever it throws to Application, which must exist by then.
 */
#include "forms/events.h"

#include <exception>

#include "forms/application.h"

namespace forms {

void Fire(const TNotifyEvent& handler, QObject* sender) {
    if (!handler) {
        return;
    }
    try {
        handler(sender);
    } catch (...) {
        Application->HandleException(std::current_exception());
    }
}

}  // namespace forms
