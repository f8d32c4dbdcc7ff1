#pragma once
// The page-1 calculator's display and outputs on the main window: the display lines are the
// labels the layout records create, the clicks and speech the shell's, the clipboard the
// services', the memo EF0, and page 2's field and result what a clear empties too.

#include "app/control_array.h"
#include "app/mw.h"
#include "engine/calculator.h"

namespace kestrin {

class CalculatorLink final : public engine::Display, public engine::CalculatorOutputs {
public:
    explicit CalculatorLink(MW& window);

    std::string text(Line line) const override;
    void setText(Line line, const std::string& text) override;

    void click(Click sound) override;
    void say(const std::string& text) override;
    void copyToClipboard(const std::string& text) override;
    void appendToMemo(const std::string& text) override;
    void clearExpression() override;

private:
    MW& w_;
    ControlArray<fw::Label, 13> ST;  // ST 0 to 12: the display lines are 0 to 5 and 12
    fw::TextArea& memo;              // EF0
    fw::TextField& expressionField;  // EF1, on page 2
    fw::Label& expressionResult;     // ST1 0, on page 2
};

}  // namespace kestrin
