// Event handlers of the form layer. A control keeps one handler per event; the
// form binds them by name when it is loaded. Every call of a handler goes
// through Fire, the one place where an exception that escapes a handler is
// caught; it is handed to the exception sink, which the application object
// sets to its error box.
#pragma once

#include <exception>
#include <functional>

class QObject;

namespace forms {

// A handler of an event; sender is the object that raised it.
using TNotifyEvent = std::function<void(QObject* sender)>;

// Where an exception that escapes a handler goes.
using ExceptionSink = void (*)(std::exception_ptr error);

// Sets the sink; with none, an escaped exception ends the program as an
// uncaught one would.
void SetExceptionSink(ExceptionSink sink);

// Hands an exception to the sink.
void HandleEscapedException(std::exception_ptr error);

// Calls handler (when it is set) with sender. An exception that escapes it
// ends the handler there and goes to the sink; it never reaches the toolkit's
// event loop.
void Fire(const TNotifyEvent& handler, QObject* sender);

}  // namespace forms
