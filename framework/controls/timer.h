#pragma once
// A timer the window holds like a control; it is not drawn. It never ticks before its window
// is open, so no Action can run while the window is still being built.

#include "framework/controls/control.h"
#include "framework/controls/event.h"

class QTimer;

namespace fw {

class Timer : public Control {
public:
    static constexpr const char* kKind = "Timer";
    explicit Timer(std::int64_t index = layout::kNoIndex);
    ~Timer() override;

    // 0 off, 1 one tick then off, 2 repeating.
    std::int64_t Mode() const { return mode_; }
    void SetMode(std::int64_t v);
    // Milliseconds between ticks.
    std::int64_t Period() const { return period_; }
    void SetPeriod(std::int64_t v);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    // Restarts the period from now.
    void Reset();
    // Ticking now (a mode other than 0, enabled, and the window open).
    bool isRunning() const;

    Event<void, Timer&> Action;

    layout::Kind layoutKind() const override { return layout::Kind::Timer; }
    const char* kindName() const override { return kKind; }
    void setLayoutProperty(std::string_view name, const layout::Value& value) override;

protected:
    void windowOpened() override { update(); }

private:
    void update();
    void tick();
    QTimer* timer_;
    std::int64_t mode_ = 2, period_ = 1000;
    bool enabled_ = true;
};

}  // namespace fw
