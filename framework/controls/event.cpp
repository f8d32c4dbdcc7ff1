#include "framework/controls/event.h"

#include <QtGlobal>

namespace fw {

namespace {
int suppressionDepth = 0;

UncaughtHandler& uncaughtHandler() {
    static UncaughtHandler handler;
    return handler;
}
}  // namespace

bool eventsSuppressed() { return suppressionDepth > 0; }

EventSuppressor::EventSuppressor() { ++suppressionDepth; }
EventSuppressor::~EventSuppressor() { --suppressionDepth; }

void setUncaughtExceptionHandler(UncaughtHandler handler) { uncaughtHandler() = std::move(handler); }

void reportUncaught(std::exception_ptr error) {
    if (auto& h = uncaughtHandler()) {
        h(error);
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        qCritical("Uncaught exception in an event handler: %s", e.what());
    } catch (...) {
        qCritical("Uncaught exception in an event handler");
    }
}

}  // namespace fw
