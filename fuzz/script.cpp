// The script engine on any source: compile, and run what compiles, under the default budgets.

#include "support.h"
#include "framework/script/engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fw::script::Engine engine;
    engine.source.assign(reinterpret_cast<const char*>(data), size);
    std::size_t printed = 0;
    engine.Print = [&](const std::string& text) { printed += text.size(); };
    engine.CompilerError = [](const fw::script::ScriptLocation&, int, const std::map<std::string, std::string>&) {
        return true;
    };
    engine.RuntimeError = [](const fw::script::RuntimeException&) {};
    engine.Random = [] { return 0.5; };
    engine.Run();
    return 0;
}
