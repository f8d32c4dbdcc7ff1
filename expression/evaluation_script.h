#pragma once
// The pure core of page 2's script bridge: the evaluation script around the expression text.
// Page 2's controller runs it in the window's script engine control (XJSRun), whose events
// write the result label.

#include "framework/script/engine.h"

#include <string>
#include <string_view>

namespace kestrin {

// The line ending of lines 3 to 9 of the evaluation script (this platform's).
inline constexpr std::string_view kEndOfLine = "\n";

// What the result label shows after a run-time error.
inline constexpr std::string_view kRuntimeErrorText = "RuntimeError:";

// The field's text with every yen sign outside a string literal turned into the backslash
// operator (a yen sign inside quotes is text and stays), and every line break into a blank.
std::string expressionText(std::string_view fieldText);

struct EvaluationScript {
    std::string source;
    fw::script::ExpressionSlot expression;  // where the expression text lies in `source`
};

// The ten-line evaluation script with the expression text at the end of line 4.
EvaluationScript buildEvaluationScript(std::string_view fieldText);

}  // namespace kestrin
