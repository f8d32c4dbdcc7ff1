#pragma once
// Page 1's controller: the calculator (engine/) with its display and outputs on this window,
// the keypad, the mode switch, the function keys, the key highlight and the memo.

#include "app/control_array.h"
#include "app/mw.h"
#include "engine/calculator.h"
#include "keypad/calculator_link.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace kestrin {

class CalculatorPage final : public PageController {
public:
    // Looks up the page's controls and connects their events.
    explicit CalculatorPage(MW& window);

    engine::Calculator& calculator() { return calculator_; }
    // Calculator mode (RB 0) rather than formula mode (RB 1).
    bool calculatorMode() const { return RB(0).Value(); }
    // What a clear of the calculator empties on page 2, linked by the composition root.
    void setClearExpression(std::function<void()> clear) {
        link_.setClearExpression(std::move(clear));
    }

    // ---- Control-event handlers --------------------------------------------------------------
    void RB_Action(fw::RadioButton& c);
    void BB_Action(fw::BevelButton& c);
    void SBB_Action(fw::BevelButton& c);
    void TM0_Action(fw::Timer& c);
    void EF0_MouseExit(fw::TextArea& c);
    void EF0_MouseEnter(fw::TextArea& c);
    bool EF0_MouseDown(fw::TextArea& c, std::int64_t x, std::int64_t y);
    void EF0_TextChange(fw::TextArea& c);
    void DeletePB_Action(fw::BevelButton& c);

    // ---- The window's hooks ------------------------------------------------------------------
    void windowOpened() override;                         // AllClear
    bool windowKeyDown(const std::string& key) override;  // the key runs its pad key
    void enableFields(std::int64_t page) override;        // the memo is out of play
    void pageTurned(std::int64_t page) override;          // the memo's clear key on page 1 only
    void runTimers(std::int64_t page) override;           // the key highlight on page 1 only

    // ---- Controls ------------------------------------------------------------------------------
    MW& window;
    ControlArray<fw::RadioButton, 2> RB;  // RB 0 calculator mode, RB 1 formula mode
    // The keypad, 0 to 9 the digits; see the key names in keypad.cpp.
    ControlArray<fw::BevelButton, 31> BB;   // BB 0 to 30
    ControlArray<fw::BevelButton, 20> SBB;  // SBB 0 the set key, 1 to 19 the function keys
    fw::Label& firstLine;                   // ST 0: the first operand, or the formula
    fw::Label& rowNames;                    // ST 13: "X Y Z" beside the display lines
    fw::TextArea& memo;                     // EF0
    fw::BevelButton& memoClear;             // DeletePB
    fw::Timer& keyHighlight;                // TM0

private:
    void connect();

    // The pointer rests over the memo: the function keys and the key highlight are out of play.
    // The memo is enabled then (so it takes clicks and selections), and only then.
    bool pointerOverMemo() const { return memo.Enabled(); }

    CalculatorLink link_;
    engine::Calculator calculator_;
};

}  // namespace kestrin
