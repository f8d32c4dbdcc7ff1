#pragma once
// The program's main window as tests build it: the real window with its real pages, and its
// controls by their layout names (looked up through the window's registry, checked to their
// kind) and the pages' controllers, as the tests reach them.

#include "app/mw.h"
#include "expression/expression_page.h"
#include "keypad/calculator_page.h"
#include "main/program.h"
#include "tools/tool_pages.h"

#include <cstdint>
#include <string>

namespace kestrin::test {

// The window's controls by layout name, for a window the test made or the one the start-up made.
class Controls {
public:
    explicit Controls(const fw::Window& w) : w_(w) {}

    template <class T>
    T& control(const std::string& name) const { return w_.control<T>(name); }
    template <class T>
    T& control(const std::string& name, std::int64_t index) const { return w_.control<T>(name, index); }

    fw::PagePanel& PP() const { return control<fw::PagePanel>("PP"); }
    fw::GroupBox& GB() const { return control<fw::GroupBox>("GB"); }
    fw::RadioButton& RB(std::int64_t i) const { return control<fw::RadioButton>("RB", i); }
    fw::Label& ST(std::int64_t i) const { return control<fw::Label>("ST", i); }
    fw::BevelButton& BB(std::int64_t i) const { return control<fw::BevelButton>("BB", i); }
    fw::BevelButton& SBB(std::int64_t i) const { return control<fw::BevelButton>("SBB", i); }
    fw::Label& ST1(std::int64_t i) const { return control<fw::Label>("ST1", i); }
    fw::BevelButton& FBB(std::int64_t i) const { return control<fw::BevelButton>("FBB", i); }
    fw::Rectangle& RA(std::int64_t i) const { return control<fw::Rectangle>("RA", i); }
    fw::TextField& EF2() const { return control<fw::TextField>("EF2"); }
    fw::BevelButton& DBB(std::int64_t i) const { return control<fw::BevelButton>("DBB", i); }
    fw::TextArea& EF0() const { return control<fw::TextArea>("EF0"); }
    fw::TextArea& EF3() const { return control<fw::TextArea>("EF3"); }
    fw::BevelButton& OBB(std::int64_t i) const { return control<fw::BevelButton>("OBB", i); }
    fw::TextField& EF4() const { return control<fw::TextField>("EF4"); }
    fw::TextField& EF5() const { return control<fw::TextField>("EF5"); }
    fw::TextField& EF6() const { return control<fw::TextField>("EF6"); }
    fw::Canvas& CV(std::int64_t i) const { return control<fw::Canvas>("CV", i); }
    fw::TextField& EF1() const { return control<fw::TextField>("EF1"); }
    fw::TextField& EnCordText(std::int64_t i) const { return control<fw::TextField>("EnCordText", i); }
    fw::BevelButton& EnCordBB(std::int64_t i) const { return control<fw::BevelButton>("EnCordBB", i); }
    fw::Canvas& Canvas1() const { return control<fw::Canvas>("Canvas1"); }
    fw::BevelButton& UniCordBB(std::int64_t i) const { return control<fw::BevelButton>("UniCordBB", i); }
    fw::RoundRectangle& RR(std::int64_t i) const { return control<fw::RoundRectangle>("RR", i); }
    fw::BevelButton& DeletePB() const { return control<fw::BevelButton>("DeletePB"); }
    fw::BevelButton& PBB(std::int64_t i) const { return control<fw::BevelButton>("PBB", i); }
    fw::Canvas& RCV(std::int64_t i) const { return control<fw::Canvas>("RCV", i); }
    fw::ScriptEngine& XJS() const { return control<fw::ScriptEngine>("XJS"); }
    fw::Timer& TM0() const { return control<fw::Timer>("TM0"); }
    fw::Timer& TM1() const { return control<fw::Timer>("TM1"); }
    fw::Canvas& SystemCV(std::int64_t i) const { return control<fw::Canvas>("SystemCV", i); }
    fw::Canvas& Speaker() const { return control<fw::Canvas>("Speaker"); }

private:
    const fw::Window& w_;
};

// A window of the test's own, with its controls by layout name and its pages' controllers.
class Window : public MW, public Controls {
public:
    Window() : MW(program().window), Controls(static_cast<const fw::Window&>(*this)) {}

    using MW::control;

    CalculatorPage& calculatorPage() const { return page<CalculatorPage>(); }
    ExpressionPage& expressionPage() const { return page<ExpressionPage>(); }
    ToolPages& toolPages() const { return page<ToolPages>(); }
    engine::Calculator& calculator() const { return calculatorPage().calculator(); }
};

}  // namespace kestrin::test
