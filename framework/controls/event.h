#pragma once
// Per-control event slots. One handler per event; the control raises it with itself first.
// While a layout record is applied (or the window is being torn down) nothing is raised, so
// what a record sets never reaches a handler.

#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace fw {

// True while at least one EventSuppressor is alive.
bool eventsSuppressed();

// Holds every Event back for its lifetime; nests.
class EventSuppressor {
public:
    EventSuppressor();
    ~EventSuppressor();
    EventSuppressor(const EventSuppressor&) = delete;
    EventSuppressor& operator=(const EventSuppressor&) = delete;
};

template <typename R, typename... Args>
class Event {
public:
    using Handler = std::function<R(Args...)>;

    // Binds the handler, replacing any earlier one.
    void connect(Handler handler) { handler_ = std::move(handler); }
    void disconnect() { handler_ = nullptr; }
    bool connected() const { return static_cast<bool>(handler_); }

    // Raises the event; R{} when nothing is connected or events are held back.
    R operator()(Args... args) const {
        if (!handler_ || eventsSuppressed()) {
            if constexpr (std::is_void_v<R>) return;
            else return R{};
        }
        return handler_(std::forward<Args>(args)...);
    }

private:
    Handler handler_;
};

// Where an exception goes that escapes a handler run from the event loop. The default writes
// it to the log and goes on; the application may install its own.
using UncaughtHandler = std::function<void(std::exception_ptr)>;
void setUncaughtExceptionHandler(UncaughtHandler handler);
void reportUncaught(std::exception_ptr error);
// Tells the user, without a modal loop, that an operation failed and why.
void showErrorMessage(const std::string& text);
// The same under a heading of the operation's own.
void showErrorMessage(const std::string& heading, const std::string& text);

namespace detail {
// Runs f from a Qt callback: exceptions must not unwind through Qt.
template <typename F>
auto guarded(F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (...) {
        reportUncaught(std::current_exception());
        if constexpr (!std::is_void_v<decltype(f())>) return decltype(f()){};
    }
}
}  // namespace detail

}  // namespace fw
