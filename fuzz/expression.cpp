// Page 2: any field text through the real window's evaluation, as the Return key runs it.

#include "support.h"
#include "expression/expression_page.h"
#include "main/program.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::application();
    static std::unique_ptr<kestrin::MW> window = kestrin::makeMainWindow();
    static kestrin::ExpressionPage& page = window->page<kestrin::ExpressionPage>();
    page.result.SetText("before");
    page.expressionField.SetText(std::string(reinterpret_cast<const char*>(data), size));
    page.XJSRun();
    return 0;
}
