// Page 2's script bridge: the expression goes into a fixed evaluation script that the window's
// script engine runs; the engine's events write the result label.

#include "app/mw.h"
#include "expression/compiler_messages.h"
#include "expression/evaluation_script.h"

namespace kestrin {

void MW::XJSRun() {
    EvaluationScript script = buildEvaluationScript(EF1().Text());
    XJS().SetSource(std::move(script.source), script.expression);
    XJS().Run();
}

void MW::XJS_Print(fw::ScriptEngine&, const std::string& text) { ST1(0).SetText(text); }

bool MW::XJS_CompilerError(fw::ScriptEngine&, const fw::script::ScriptLocation&, int errorNumber,
                           const std::map<std::string, std::string>&) {
    ST1(0).SetText(compilerErrorText(errorNumber));
    return true;
}

void MW::XJS_RuntimeError(fw::ScriptEngine&, const fw::script::RuntimeException&) {
    ST1(0).SetText(std::string(kRuntimeErrorText));
}

std::string MW::XJS_Input(fw::ScriptEngine&, const std::string&) { return {}; }

}  // namespace kestrin
