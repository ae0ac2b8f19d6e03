// Event handlers of the form layer. A control keeps one handler per event; the
// form binds them by name when it is loaded. Every call of a handler goes
// through Fire, the one place where an exception that escapes a handler is
// caught and shown in the application's error box.
#pragma once

#include <functional>

class QObject;

namespace forms {

// A handler of an event; sender is the object that raised it.
using TNotifyEvent = std::function<void(QObject* sender)>;

// Calls handler (when it is set) with sender. An exception that escapes it
// ends the handler there and is shown in the error box; it never reaches the
// toolkit's event loop.
void Fire(const TNotifyEvent& handler, QObject* sender);

}  // namespace forms
