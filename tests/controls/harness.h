#pragma once
// A window for tests: records what reaches the window's own events and offers the small
// steps every test needs (register a control, open the window on the offscreen screen).

#include "framework/controls/controls.h"

#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace fwtest {

struct Press {
    std::int64_t x, y;
    friend bool operator==(const Press&, const Press&) = default;
};

class TestWindow : public fw::Window {
public:
    std::vector<std::string> keys;
    std::vector<Press> presses;
    int opens = 0, closes = 0;
    bool takeKeys = true;

    void Event_Open() override { ++opens; }
    void Event_Close() override { ++closes; }
    bool Event_KeyDown(const std::string& key) override {
        keys.push_back(key);
        return takeKeys;
    }
    bool Event_MouseDown(std::int64_t x, std::int64_t y) override {
        presses.push_back({x, y});
        return true;
    }

    template <class T>
    T& make(const std::string& name, std::int64_t index = fw::layout::kNoIndex) {
        return add(name, std::make_unique<T>(index));
    }

    // Shows the window and waits until it can take input.
    void show() {
        open();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(widget()));
        widget()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(widget()));
    }
};

// Places a control at window coordinates on the window itself.
inline void place(fw::RectControl& c, int left, int top, int width, int height) {
    c.SetLeft(left);
    c.SetTop(top);
    c.SetWidth(width);
    c.SetHeight(height);
}

inline QPoint centre(const fw::RectControl& c) { return c.widget()->rect().center(); }

}  // namespace fwtest
