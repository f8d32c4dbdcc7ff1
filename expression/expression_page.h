#pragma once
// Page 2's controller: the expression field, its keypad and the script bridge, which runs the
// field's expression in the window's script engine and shows what the engine reports.

#include "app/control_array.h"
#include "app/mw.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace fw::script {
struct ScriptLocation;
struct RuntimeException;
}  // namespace fw::script

namespace kestrin {

class ExpressionPage final : public PageController {
public:
    // Looks up the page's controls and connects their events.
    explicit ExpressionPage(MW& window);

    // Evaluates the field's expression; the engine's events write the result label.
    void XJSRun();
    // Empties the field and its result, as the page's Clear key does.
    void clear();

    // ---- Control-event handlers --------------------------------------------------------------
    void FBB_Action(fw::BevelButton& c);
    bool EF1_KeyDown(fw::TextField& c, const std::string& key);
    void EF1_TextChange(fw::TextField& c);
    void EF1_GotFocus(fw::TextField& c);
    void XJS_RuntimeError(fw::ScriptEngine& c, const fw::script::RuntimeException& error);
    void XJS_Print(fw::ScriptEngine& c, const std::string& text);
    bool XJS_CompilerError(fw::ScriptEngine& c, const fw::script::ScriptLocation& location,
                           int errorNumber, const std::map<std::string, std::string>& extra);
    std::string XJS_Input(fw::ScriptEngine& c, const std::string& prompt);

    // ---- The window's hooks ------------------------------------------------------------------
    void enableFields(std::int64_t page) override;  // the field on page 2 only
    void focusField(std::int64_t page) override;
    void TM1_Action(fw::Timer& c) override;  // keys lit by typing are released

    // ---- Controls ------------------------------------------------------------------------------
    MW& window;
    fw::TextField& expressionField;         // EF1
    fw::Label& result;                      // ST1 0
    ControlArray<fw::BevelButton, 56> FBB;  // FBB 0 to 55: the expression keypad
    fw::ScriptEngine& XJS;                  // XJS: runs the evaluation script

    // Whether page 1 is in calculator mode, which decides the key a line feed lights; the
    // composition root links it to page 1.
    std::function<bool()> calculatorMode = [] { return true; };

private:
    void connect();
};

}  // namespace kestrin
