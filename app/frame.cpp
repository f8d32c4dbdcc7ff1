// The window's constructor, which makes its controls and its pages' controllers, and the
// borderless window's own frame: opening and closing, dragging and double-click minimising on
// the background, the red, yellow and green buttons and the read-aloud switch; the page
// navigation, and the window's key handler and TM1, which run the pages' hooks.

#include "app/accessibility.h"
#include "app/app.h"
#include "app/mw.h"
#include "app/resources.h"
#include "framework/services/seams.h"
#include "framework/text/text.h"

namespace kestrin {

namespace {
constexpr std::int64_t kDoubleClickTicks = 30;
}  // namespace

MW::Frame::Frame(const MW& w)
    : pagePanel(w.control<fw::PagePanel>("PP")), pageNumber(w.control<fw::BevelButton>("PBB", 2)),
      monitorTimer(w.control<fw::Timer>("TM1")), speaker(w.control<fw::Canvas>("Speaker")) {}

// Events are connected once every control exists; nothing is raised before the window opens.
MW::MW(const WindowParts& parts) {
    parts.createControls(*this);
    frame_ = std::make_unique<Frame>(*this);
    connectFrame();
    pages_ = parts.makePages(*this);
    describeControlsForScreenReaders(*this);
}

MW::~MW() = default;

void MW::connectFrame() {
    using std::int64_t;
    frame_->pagePanel.Change.connect([this](fw::PagePanel& p) { PP_Change(p); });
    for (std::int64_t i = 0; i < 3; ++i)
        control<fw::BevelButton>("PBB", i).Action.connect(
            [this](fw::BevelButton& b) { PBB_Action(b); });
    frame_->monitorTimer.Action.connect([this](fw::Timer& t) { TM1_Action(t); });
    for (std::int64_t i = 0; i < 3; ++i) {
        fw::Canvas& c = control<fw::Canvas>("SystemCV", i);
        c.Open.connect([this](fw::Canvas& v) { SystemCV_Open(v); });
        c.MouseDown.connect(
            [this](fw::Canvas& v, int64_t x, int64_t y) { return SystemCV_MouseDown(v, x, y); });
        c.MouseDrag.connect(
            [this](fw::Canvas& v, int64_t x, int64_t y) { SystemCV_MouseDrag(v, x, y); });
        c.MouseEnter.connect([this](fw::Canvas& v) { SystemCV_MouseEnter(v); });
        c.MouseExit.connect([this](fw::Canvas& v) { SystemCV_MouseExit(v); });
        c.MouseUp.connect(
            [this](fw::Canvas& v, int64_t x, int64_t y) { SystemCV_MouseUp(v, x, y); });
    }
    fw::Canvas& s = frame_->speaker;
    s.MouseDown.connect(
        [this](fw::Canvas& v, int64_t x, int64_t y) { return Speaker_MouseDown(v, x, y); });
    s.MouseUp.connect([this](fw::Canvas& v, int64_t x, int64_t y) { Speaker_MouseUp(v, x, y); });
    s.MouseEnter.connect([this](fw::Canvas& v) { Speaker_MouseEnter(v); });
    s.MouseExit.connect([this](fw::Canvas& v) { Speaker_MouseExit(v); });
}

void MW::Event_Open() {
    // The frameless, translucent window is set up by the framework's window: only the backdrop
    // picture shows.
    LoadPreferences();
    for (const auto& page : pages_) page->windowOpened();  // page 1: AllClear
    KeyScript(0);
}

void MW::Event_Close() {
    // Every road out of the program comes through here once, so the preferences are saved once.
    SavePreferences();
    if (App* app = App::instance()) app->Quit(0);
}

bool MW::Event_MouseDown(std::int64_t x, std::int64_t y) {
    KeyScript(0);
    YY = y;
    XX = x;
    auto& ticks = fw::services().ticks();
    if (ticks.Ticks() - doubleClick < kDoubleClickTicks) Minimize();
    doubleClick = ticks.Ticks();
    // Where programs may not place their windows (Wayland) the desktop moves it instead.
    if (!fw::services().windowPlaces().reported()) startSystemMove();
    return true;
}

void MW::Event_MouseDrag(std::int64_t x, std::int64_t y) {
    SetTop(Top() + (y - YY));
    SetLeft(Left() + (x - XX));
}

// ---- Keyboard ----------------------------------------------------------------------------------

bool MW::Event_KeyDown(const std::string& key) {
    // Page 1's calculator takes the key, then page 3 shows its code.
    for (const auto& page : pages_)
        if (!page->windowKeyDown(key)) return false;
    KeyScript(0);
    return true;
}

void MW::Event_KeyUp(const std::string&) {}

// ---- Pages -------------------------------------------------------------------------------------

void MW::PBB_Action(fw::BevelButton& c) {
    const bool forward = c.Index() == 1;
    const std::int64_t page = frame_->pagePanel.Value();
    if (page >= 0 && page <= 3) {
        const std::int64_t next = forward ? (page + 1) % 4 : (page + 3) % 4;
        frame_->pagePanel.SetValue(next);
        for (const auto& p : pages_) p->pageTurned(next);  // page 1: the memo's clear key
    }
    frame_->pageNumber.SetCaption(fw::Str(frame_->pagePanel.Value() + 1));
}

void MW::PP_Change(fw::PagePanel& c) {
    const std::int64_t page = c.Value();
    if (page == 3) {
        // Page 4 keeps the fields, timers and input source the page before left; only the
        // focus moves, so that what the user types lands on the page shown.
        for (const auto& p : pages_) p->focusField(page);
        return;
    }
    if (page < 0 || page > 2) return;
    KeyScript(0);
    for (const auto& p : pages_) p->enableFields(page);
    for (const auto& p : pages_) p->focusField(page);
    for (const auto& p : pages_) p->runTimers(page);  // page 1: the key highlight
    frame_->monitorTimer.SetMode(page == 0 ? 0 : 2);
}

std::int64_t MW::shownPage() const { return frame_->pagePanel.Value(); }

// Page 2 releases its keys, then page 3 shows the lowest held key.
void MW::TM1_Action(fw::Timer& c) {
    for (const auto& p : pages_) p->TM1_Action(c);
}

// ---- Frame -------------------------------------------------------------------------------------

void MW::SystemCV_Open(fw::Canvas&) {}

void MW::SystemCV_MouseEnter(fw::Canvas& c) {
    if (c.Index() == 0) c.SetBackdrop(ButtonRI());
    else if (c.Index() == 1) c.SetBackdrop(ButtonYI());
}

void MW::SystemCV_MouseExit(fw::Canvas& c) {
    if (c.Index() == 0) c.SetBackdrop(ButtonR());
    else if (c.Index() == 1) c.SetBackdrop(ButtonY());
}

bool MW::SystemCV_MouseDown(fw::Canvas& c, std::int64_t, std::int64_t) {
    if (c.Index() == 0) {
        c.SetBackdrop(ButtonRP());
        c.Refresh();
        if (App* app = App::instance()) app->Quit(0);
    } else if (c.Index() == 1) {
        c.SetBackdrop(ButtonYP());
        c.Refresh();
        Minimize();
    }
    return true;
}

void MW::SystemCV_MouseDrag(fw::Canvas&, std::int64_t, std::int64_t) {}

void MW::SystemCV_MouseUp(fw::Canvas& c, std::int64_t, std::int64_t) {
    if (c.Index() == 0) c.SetBackdrop(ButtonR());
    else if (c.Index() == 1) c.SetBackdrop(ButtonY());
}

bool MW::Speaker_MouseDown(fw::Canvas& c, std::int64_t, std::int64_t) {
    speaking = !speaking;
    c.SetBackdrop(speaking ? Speaker0() : Speaker1());
    c.setAccessibleChecked(speaking);
    // The first result to be read aloud should find the engine ready.
    if (speaking) fw::services().speech().prepare();
    return false;
}

void MW::Speaker_MouseUp(fw::Canvas&, std::int64_t, std::int64_t) {}

void MW::Speaker_MouseEnter(fw::Canvas& c) { c.SetBackdrop(speaking ? Speaker01() : Speaker11()); }

void MW::Speaker_MouseExit(fw::Canvas& c) { c.SetBackdrop(speaking ? Speaker0() : Speaker1()); }

}  // namespace kestrin
