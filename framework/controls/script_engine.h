#pragma once
// The script engine as a control the window registers: a source text, Run, and the engine's
// events raised synchronously during Run with the control first.

#include "framework/controls/control.h"
#include "framework/controls/event.h"
#include "framework/script/engine.h"

#include <map>
#include <optional>
#include <string>

namespace fw {

class ScriptEngine : public Control {
public:
    static constexpr const char* kKind = "ScriptEngine";

    ScriptEngine();

    const std::string& Source() const { return engine_.source; }
    // A new source; `expression` marks the part of it that must be exactly one expression.
    void SetSource(std::string source, std::optional<script::ExpressionSlot> expression = {});
    void Run();

    Event<void, ScriptEngine&, const script::RuntimeException&> RuntimeError;
    Event<void, ScriptEngine&, const std::string&> Print;
    Event<bool, ScriptEngine&, const script::ScriptLocation&, int,
          const std::map<std::string, std::string>&>
        CompilerError;
    Event<std::string, ScriptEngine&, const std::string&> Input;

    const char* kindName() const override { return kKind; }
    layout::Kind layoutKind() const override { return layout::Kind::ScriptEngine; }
    void setLayoutProperty(std::string_view name, const layout::Value& value) override;

private:
    script::Engine engine_;
};

}  // namespace fw
