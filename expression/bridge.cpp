// Page 2's script bridge: the expression goes into a fixed evaluation script that the window's
// script engine runs; the engine's events write the result label.

#include "expression/compiler_messages.h"
#include "expression/evaluation_script.h"
#include "expression/expression_page.h"

namespace kestrin {

void ExpressionPage::XJSRun() {
    EvaluationScript script = buildEvaluationScript(expressionField.Text());
    XJS.SetSource(std::move(script.source), script.expression);
    XJS.Run();
}

void ExpressionPage::XJS_Print(fw::ScriptEngine&, const std::string& text) { result.SetText(text); }

bool ExpressionPage::XJS_CompilerError(fw::ScriptEngine&, const fw::script::ScriptLocation&,
                                       int errorNumber, const std::map<std::string, std::string>&) {
    result.SetText(compilerErrorText(errorNumber));
    return true;
}

void ExpressionPage::XJS_RuntimeError(fw::ScriptEngine&, const fw::script::RuntimeException&) {
    result.SetText(std::string(kRuntimeErrorText));
}

std::string ExpressionPage::XJS_Input(fw::ScriptEngine&, const std::string&) { return {}; }

}  // namespace kestrin
