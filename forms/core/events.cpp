/*
 * Runs handlers and routes what they throw to one process-wide sink, which is null until set.
 */
#include "forms/core/events.h"

namespace forms {
namespace {

ExceptionSink exceptionSink = nullptr;

}  // namespace

void SetExceptionSink(ExceptionSink sink) {
    exceptionSink = sink;
}

void HandleEscapedException(std::exception_ptr error) {
    if (exceptionSink == nullptr) {
        // With no sink the exception leaves Fire as well and reaches its caller.
        std::rethrow_exception(error);
    }
    exceptionSink(error);
}

void Fire(const TNotifyEvent& handler, QObject* sender) {
    if (!handler) {
        return;
    }
    try {
        handler(sender);
    } catch (...) {
        HandleEscapedException(std::current_exception());
    }
}

}  // namespace forms
