#pragma once
// The main window class: what the whole window owns. Its controls are made by the layout
// records of window/ and driven by one controller per page (keypad/ page 1, expression/ page 2,
// tools/ pages 3 and 4), which the composition root hands over as WindowParts; the window keeps
// the frame (background drag, the red, yellow and green buttons, the read-aloud switch), the
// page navigation, the keys that no field took, speech, the input source and the preferences.

#include "app/page_controller.h"
#include "framework/controls/controls.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class QWidget;

namespace kestrin {

class MW;

// What only the composition root knows: how the window's controls are made and the controllers
// of its pages, in page order.
struct WindowParts {
    std::function<void(MW&)> createControls;
    std::function<std::vector<std::unique_ptr<PageController>>(MW&)> makePages;
};

class MW : public fw::Window {
public:
    // Makes the controls (parts.createControls), connects the frame, makes the pages'
    // controllers (parts.makePages) and names the controls for screen readers.
    explicit MW(const WindowParts& parts);
    ~MW() override;

    // ---- State fields -------------------------------------------------------------------
    std::int64_t XX = 0, YY = 0;      // window-coordinate anchor of a background drag
    bool speaking = false;            // read-aloud switch, kept in the preferences
    std::int64_t doubleClick = 0;     // ticks of the last background mouse-down

    // The controller of type T (for code that knows the page folders: tests and benches).
    template <class T>
    T& page() const {
        for (const auto& p : pages_)
            if (auto* t = dynamic_cast<T*>(p.get())) return *t;
        throw std::logic_error("the window has no such page");
    }

    // ---- Control-event handlers of the frame and the page navigation -----------------------
    void PP_Change(fw::PagePanel& c);
    void PBB_Action(fw::BevelButton& c);
    void TM1_Action(fw::Timer& c);
    void SystemCV_Open(fw::Canvas& c);
    bool SystemCV_MouseDown(fw::Canvas& c, std::int64_t x, std::int64_t y);
    void SystemCV_MouseDrag(fw::Canvas& c, std::int64_t x, std::int64_t y);
    void SystemCV_MouseEnter(fw::Canvas& c);
    void SystemCV_MouseExit(fw::Canvas& c);
    void SystemCV_MouseUp(fw::Canvas& c, std::int64_t x, std::int64_t y);
    bool Speaker_MouseDown(fw::Canvas& c, std::int64_t x, std::int64_t y);
    void Speaker_MouseUp(fw::Canvas& c, std::int64_t x, std::int64_t y);
    void Speaker_MouseEnter(fw::Canvas& c);
    void Speaker_MouseExit(fw::Canvas& c);

    // ---- Window events -----------------------------------------------------------------------
    bool Event_KeyDown(const std::string& key) override;
    void Event_Open() override;
    bool Event_MouseDown(std::int64_t x, std::int64_t y) override;
    void Event_MouseDrag(std::int64_t x, std::int64_t y) override;
    void Event_Close() override;
    void Event_KeyUp(const std::string& key) override;

    // ---- Shell routines ------------------------------------------------------------------------
    void Say(const std::string& text);
    // Selects the input source for the calculator's keys. Nothing system-wide: mode 0 turns the
    // input method off for the window and its fields, so keys arrive as plain characters, all
    // but the fields given to keepInputMethod (page 4's, which are for Japanese text). Any other
    // mode turns the input method back on for them.
    void KeyScript(std::int64_t mode);
    void keepInputMethod(fw::RectControl& field);
    // The page shown, 0 to 3.
    std::int64_t shownPage() const;
    void SavePreferences();
    void LoadPreferences();

private:
    // The frame's own controls, looked up once they exist. TM1 runs from the window's opening;
    // from the first page turn on it runs on pages 2 and 3 (page 1 runs its own TM0 instead),
    // and page 4 keeps both timers as the page before it left them.
    struct Frame {
        explicit Frame(const MW& w);
        fw::PagePanel& pagePanel;      // PP
        fw::BevelButton& pageNumber;   // PBB 2 (PBB 0 and 1 turn the pages)
        fw::Timer& monitorTimer;       // TM1: page 2's lit keys, page 3's held keys
        fw::Canvas& speaker;           // Speaker
    };
    void connectFrame();

    std::unique_ptr<Frame> frame_;
    std::vector<std::unique_ptr<PageController>> pages_;
    std::vector<QWidget*> inputMethodFields_;  // keep the user's input method
};

}  // namespace kestrin
