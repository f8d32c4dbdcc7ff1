#include "keypad/calculator_link.h"

#include "app/resources.h"
#include "framework/services/seams.h"

namespace kestrin {

namespace {

// The label of each display line.
std::int64_t labelOf(engine::Display::Line line) {
    using Line = engine::Display::Line;
    switch (line) {
    case Line::First: return 0;
    case Line::Second: return 1;
    case Line::Result: return 2;
    case Line::Memory: return 3;
    case Line::Operator: return 4;
    case Line::Equals: return 5;
    case Line::AngleMode: return 12;
    }
    return 0;
}

}  // namespace

CalculatorLink::CalculatorLink(MW& window)
    : w_(window), ST(window, "ST"), memo(window.control<fw::TextArea>("EF0")),
      expressionField(window.control<fw::TextField>("EF1")),
      expressionResult(window.control<fw::Label>("ST1", 0)) {}

std::string CalculatorLink::text(Line line) const { return ST(labelOf(line)).Text(); }

void CalculatorLink::setText(Line line, const std::string& text) {
    ST(labelOf(line)).SetText(text);
}

void CalculatorLink::click(Click sound) { playClick(sound == Click::Num ? Num() : Ent()); }

void CalculatorLink::say(const std::string& text) { w_.Say(text); }

void CalculatorLink::copyToClipboard(const std::string& text) {
    fw::services().clipboard().setText(text);
}

void CalculatorLink::appendToMemo(const std::string& text) { memo.AppendText(text); }

void CalculatorLink::clearExpression() {
    expressionField.SetText("");
    expressionResult.SetText("");
}

}  // namespace kestrin
