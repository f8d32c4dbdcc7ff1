#include "main/program.h"

#include "expression/expression_page.h"
#include "keypad/calculator_page.h"
#include "tools/file_types.h"
#include "tools/tool_pages.h"
#include "window/construction.h"

namespace kestrin {

namespace {

void createControls(MW& w) {
    construction::Layout(w);
    construction::CreateControls(w);
}

// Pages 1 to 4, in the order the window runs their hooks, linked to each other here: a clear
// on page 1 empties page 2's expression, and page 1's mode decides the page-2 key a line feed
// lights.
std::vector<std::unique_ptr<PageController>> makePages(MW& w) {
    auto calculator = std::make_unique<CalculatorPage>(w);
    auto expression = std::make_unique<ExpressionPage>(w);
    calculator->setClearExpression([&page = *expression] { page.clear(); });
    expression->calculatorMode = [&page = *calculator] { return page.calculatorMode(); };
    std::vector<std::unique_ptr<PageController>> pages;
    pages.push_back(std::move(calculator));
    pages.push_back(std::move(expression));
    pages.push_back(std::make_unique<ToolPages>(w));
    return pages;
}

}  // namespace

const Program& program() {
    static const Program parts{
        .initFileTypes = [] { FileTypes::initialize(); },
        .window = {.createControls = createControls, .makePages = makePages},
    };
    return parts;
}

std::unique_ptr<MW> makeMainWindow() { return std::make_unique<MW>(program().window); }

}  // namespace kestrin
