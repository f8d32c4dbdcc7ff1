#pragma once
// The page-1 calculator's display and outputs on the main window: the display lines are the
// labels the layout records create, the clicks and speech the shell's, the clipboard the
// services', the memo EF0; what a clear empties on page 2 is page 2's own call, which the
// composition root gives it.

#include "app/control_array.h"
#include "app/mw.h"
#include "engine/calculator.h"

#include <functional>
#include <utility>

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

    // What clearExpression runs: page 2's own clear, linked by the composition root.
    void setClearExpression(std::function<void()> clear) { clearExpression_ = std::move(clear); }

private:
    fw::Label& label(Line line) const;  // of each display line

    MW& w_;
    ControlArray<fw::Label, 6> ST;   // ST 0 to 5: the display lines
    fw::Label& angleMode;            // ST 12: the display's angle-mode line
    fw::TextArea& memo;              // EF0
    std::function<void()> clearExpression_;
};

}  // namespace kestrin
