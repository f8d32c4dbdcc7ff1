#pragma once
// A page's controller as the window sees it. Each page folder has one: it holds its controls,
// connects their events and holds their handlers. The window runs these hooks for what the
// whole window owns (its key handler, the page turns, the shared timer TM1), controller by
// controller in the order the pages were given, pages 1 to 4.

#include <cstdint>
#include <string>

namespace fw {
class Timer;
}

namespace kestrin {

class PageController {
public:
    virtual ~PageController() = default;

    // The window has opened, once its preferences are read.
    virtual void windowOpened() {}
    // A key that no field took reached the window. False stops it here: the window then leaves
    // the key alone.
    virtual bool windowKeyDown(const std::string& key) {
        (void)key;
        return true;
    }
    // The page panel went to `page` (0 to 2): the controller's fields are enabled on their own
    // page only. Every controller's fields are set before any focus moves.
    virtual void enableFields(std::int64_t page) { (void)page; }
    // Then the field of `page` (0 to 3) takes the focus, where it is this controller's.
    virtual void focusField(std::int64_t page) { (void)page; }
    // Then the controller's own timers run on their page only, where they are its.
    virtual void runTimers(std::int64_t page) { (void)page; }
    // A page key turned the panel to `page`, after the panel's own change.
    virtual void pageTurned(std::int64_t page) { (void)page; }
    // A tick of TM1. It runs on pages 2 and 3, on page 1 until the first page turn, and on
    // page 4 when the page before ran it.
    virtual void TM1_Action(fw::Timer& c) { (void)c; }
};

}  // namespace kestrin
