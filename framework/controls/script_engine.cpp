/*
 * Ties a script engine to the control's events: the constructor routes four of the engine's
 * callbacks to the events of the same names, with this control as first argument, and Run then
 * raises them from inside the engine's own run.
 */
#include "framework/controls/script_engine.h"

#include "framework/services/seams.h"

namespace fw {

ScriptEngine::ScriptEngine() {
    engine_.Print = [this](const std::string& text) { Print(*this, text); };
    engine_.Input = [this](const std::string& prompt) { return Input(*this, prompt); };
    engine_.CompilerError = [this](const script::ScriptLocation& where, int number,
                                   const std::map<std::string, std::string>& extra) {
        return CompilerError(*this, where, number, extra);
    };
    engine_.RuntimeError = [this](const script::RuntimeException& e) { RuntimeError(*this, e); };
    // The generator is looked up at each draw, not kept from construction.
    engine_.Random = [] { return services().random().next(); };
}

void ScriptEngine::SetSource(std::string source, std::optional<script::ExpressionSlot> expression) {
    engine_.source = std::move(source);
    engine_.expressionSlot = expression;
}

void ScriptEngine::Run() { engine_.Run(); }

void ScriptEngine::setLayoutProperty(std::string_view name, const layout::Value& value) {
    auto set = [&]() -> bool {
        FW_LAYOUT_SCRIPT_ENGINE(FW_CONTROL_SETTER)
        return false;
    };
    if (!set()) detail::unknownProperty(kKind, name);
}

}  // namespace fw
