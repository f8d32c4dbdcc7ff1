/*
 * Turns the calculator's reads and writes of display lines into label accesses through one lookup,
 * and passes its sounds, speech, clipboard text and memo lines on to the window and services.
 */
#include "keypad/calculator_link.h"

#include "app/resources.h"
#include "framework/services/seams.h"

namespace kestrin {

CalculatorLink::CalculatorLink(MW& window)
    : w_(window), ST(window, "ST"), angleMode(window.control<fw::Label>("ST", 12)),
      memo(window.control<fw::TextArea>("EF0")) {}

// Angle mode has its own reference because its label, index 12, lies outside the six-element
// array.
fw::Label& CalculatorLink::label(Line line) const {
    switch (line) {
    case Line::First: return ST(0);
    case Line::Second: return ST(1);
    case Line::Result: return ST(2);
    case Line::Memory: return ST(3);
    case Line::Operator: return ST(4);
    case Line::Equals: return ST(5);
    case Line::AngleMode: return angleMode;
    }
    // Reached only by a value that matches no case; it falls back to the first line.
    return ST(0);
}

std::string CalculatorLink::text(Line line) const { return label(line).Text(); }

void CalculatorLink::setText(Line line, const std::string& text) { label(line).SetText(text); }

void CalculatorLink::click(Click sound) { playClick(sound == Click::Num ? Num() : Ent()); }

void CalculatorLink::say(const std::string& text) { w_.Say(text); }

void CalculatorLink::copyToClipboard(const std::string& text) {
    fw::services().clipboard().setText(text);
}

void CalculatorLink::appendToMemo(const std::string& text) { memo.AppendText(text); }

void CalculatorLink::clearExpression() {
    // Calling an empty std::function throws, so a clear before the callback is linked does nothing
    // here.
    if (clearExpression_) clearExpression_();
}

}  // namespace kestrin
