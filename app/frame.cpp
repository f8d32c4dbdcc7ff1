// The borderless window's own frame: opening and closing, dragging and double-click
// minimising on the background, the red, yellow and green buttons and the read-aloud switch.

#include "app/accessibility.h"
#include "app/app.h"
#include "app/calculator_link.h"
#include "app/groval_module.h"
#include "app/mw.h"
#include "app/resources.h"
#include "framework/services/seams.h"

namespace kestrin {

namespace {
constexpr std::int64_t kDoubleClickTicks = 30;
}  // namespace

MW::MW()
    : calculatorLink_(std::make_unique<CalculatorLink>(*this)),
      calculator_(std::make_unique<engine::Calculator>(*calculatorLink_, *calculatorLink_)),
      frag(calculator_->frag),
      operator_(calculator_->operator_),
      total(calculator_->total),
      value(calculator_->value) {
    setMainWindow(this);
    Layout();
    CreateControls();
    describeControlsForScreenReaders(*this);
}

MW::~MW() {
    if (mainWindow() == this) setMainWindow(nullptr);
}

void MW::Event_Open() {
    // The frameless, translucent window is set up by the framework's window: only the backdrop
    // picture shows.
    LoadPreferences();
    AllClear();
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

void MW::Event_KeyUp(const std::string&) {}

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
