/*
 * Drives a QTimer from the mode, the period and the enabled flag. The setters and the window's
 * opening all end in update(), which starts or stops the QTimer; its timeouts come back through
 * tick() to Action.
 */
#include "framework/controls/timer.h"

#include "framework/controls/window.h"

#include <QTimer>

#include <algorithm>
#include <climits>

namespace fw {

Timer::Timer(std::int64_t index) : Control(index), timer_(new QTimer) {
    QObject::connect(timer_, &QTimer::timeout, timer_, [this] { detail::guarded([this] { tick(); }); });
}

Timer::~Timer() { delete timer_; }

void Timer::SetMode(std::int64_t v) {
    if (v < 0 || v > 2) throw std::out_of_range("timer mode " + std::to_string(v) + " is not 0, 1 or 2");
    mode_ = v;
    update();
}

void Timer::SetPeriod(std::int64_t v) {
    period_ = std::clamp<std::int64_t>(v, 1, INT_MAX);
    update();
}

void Timer::SetEnabled(bool v) {
    enabled_ = v;
    update();
}

void Timer::Reset() {
    if (timer_->isActive()) timer_->start();
}

bool Timer::isRunning() const {
    return mode_ != 0 && enabled_ && window() && window()->isOpen();
}

void Timer::update() {
    if (!isRunning()) {
        timer_->stop();
        return;
    }
    timer_->setSingleShot(mode_ == 1);
    // Left alone when it already runs at this period, so setting the same values again does not
    // delay the next tick.
    if (!timer_->isActive() || timer_->interval() != period_) timer_->start(static_cast<int>(period_));
}

void Timer::tick() {
    // Off before Action runs, so a handler can call SetMode(1) for another tick.
    if (mode_ == 1) mode_ = 0;
    Action(*this);
}

void Timer::setLayoutProperty(std::string_view name, const layout::Value& value) {
    auto set = [&]() -> bool {
        FW_LAYOUT_TIMER(FW_CONTROL_SETTER)
        return false;
    };
    if (!set()) detail::unknownProperty(kKind, name);
}

}  // namespace fw
