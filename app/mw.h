#pragma once
// The main window class: its controls, its handlers and the routines of the shell. Each program
// folder defines its own members in its own .cpp files (window/ the construction, keypad/ the
// page-1 handlers, expression/ page 2, tools/ pages 3 and 4, app/ the frame, speech and
// preferences). The page-1 calculator is a model of its own (engine/calculator.h); the
// window's members of its names forward to it.

#include "engine/calculator.h"
#include "framework/controls/controls.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fw::script { struct ScriptLocation; struct RuntimeException; }
namespace kestrin::records { struct ControlDef; }

namespace kestrin {

class CalculatorLink;

class MW : public fw::Window {
    // The calculator's display and outputs on this window's controls, and the calculator.
    std::unique_ptr<CalculatorLink> calculatorLink_;
    std::unique_ptr<engine::Calculator> calculator_;

public:
    MW();   // runs Layout and CreateControls
    ~MW() override;

    engine::Calculator& calculator() { return *calculator_; }
    // The calculator's state under the names the handlers use.
    std::int64_t& frag;
    std::string& operator_;
    double& total;
    std::array<std::string, 6>& value;

    // ---- State fields -------------------------------------------------------------------
    std::int64_t XX = 0, YY = 0;      // window-coordinate anchor of a background drag
    bool speaking = false;            // read-aloud switch, kept in the preferences
    std::int64_t doubleClick = 0;     // ticks of the last background mouse-down

    // ---- Construction --------------------------------------------------------------------
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();
    void _CreateControls2();
    void _CreateControls3();
    void _CreateControls4();
    void _CreateControls5();
    void _CreateControls6();

    // ---- Control lookups (checked to their kind; throw when missing) ----------------------
    fw::PagePanel& PP();
    fw::GroupBox& GB();
    fw::RadioButton& RB(std::int64_t i);
    fw::Label& ST(std::int64_t i);
    fw::BevelButton& BB(std::int64_t i);
    fw::BevelButton& SBB(std::int64_t i);
    fw::Label& ST1(std::int64_t i);
    fw::BevelButton& FBB(std::int64_t i);
    fw::Rectangle& RA(std::int64_t i);
    fw::TextField& EF2();
    fw::BevelButton& DBB(std::int64_t i);
    fw::TextArea& EF0();
    fw::TextArea& EF3();
    fw::BevelButton& OBB(std::int64_t i);
    fw::TextField& EF4();
    fw::TextField& EF5();
    fw::TextField& EF6();
    fw::Canvas& CV(std::int64_t i);
    fw::TextField& EF1();
    fw::TextField& EnCordText(std::int64_t i);
    fw::BevelButton& EnCordBB(std::int64_t i);
    fw::Canvas& Canvas1();
    fw::BevelButton& UniCordBB(std::int64_t i);
    fw::RoundRectangle& RR(std::int64_t i);
    fw::BevelButton& DeletePB();
    fw::BevelButton& PBB(std::int64_t i);
    fw::Canvas& RCV(std::int64_t i);
    fw::ScriptEngine& XJS();
    fw::Timer& TM0();
    fw::Timer& TM1();
    fw::Canvas& SystemCV(std::int64_t i);
    fw::Canvas& Speaker();

    // ---- Control-event handlers ------------------------------------------------------------
    void PP_Change(fw::PagePanel& c);
    void RB_Action(fw::RadioButton& c);
    void BB_Action(fw::BevelButton& c);
    void SBB_Action(fw::BevelButton& c);
    void FBB_Action(fw::BevelButton& c);
    bool EF2_KeyDown(fw::TextField& c, const std::string& key);
    void EF2_GotFocus(fw::TextField& c);
    void DBB_Action(fw::BevelButton& c);
    void EF0_MouseExit(fw::TextArea& c);
    void EF0_MouseEnter(fw::TextArea& c);
    bool EF0_MouseDown(fw::TextArea& c, std::int64_t x, std::int64_t y);
    void EF0_TextChange(fw::TextArea& c);
    bool EF3_KeyDown(fw::TextArea& c, const std::string& key);
    void OBB_Action(fw::BevelButton& c);
    bool EF4_KeyDown(fw::TextField& c, const std::string& key);
    bool EF5_KeyDown(fw::TextField& c, const std::string& key);
    bool EF6_KeyDown(fw::TextField& c, const std::string& key);
    bool EF1_KeyDown(fw::TextField& c, const std::string& key);
    void EF1_TextChange(fw::TextField& c);
    void EF1_GotFocus(fw::TextField& c);
    void EnCordBB_Action(fw::BevelButton& c);
    void UniCordBB_Action(fw::BevelButton& c);
    void DeletePB_Action(fw::BevelButton& c);
    void PBB_Action(fw::BevelButton& c);
    void XJS_RuntimeError(fw::ScriptEngine& c, const fw::script::RuntimeException& error);
    void XJS_Print(fw::ScriptEngine& c, const std::string& text);
    bool XJS_CompilerError(fw::ScriptEngine& c, const fw::script::ScriptLocation& location,
                           int errorNumber, const std::map<std::string, std::string>& extra);
    std::string XJS_Input(fw::ScriptEngine& c, const std::string& prompt);
    void TM0_Action(fw::Timer& c);
    void TM1_Action(fw::Timer& c);
    void SystemCV_Open(fw::Canvas& c);
    bool SystemCV_MouseDown(fw::Canvas& c, std::int64_t x, std::int64_t y);
    void SystemCV_MouseDrag(fw::Canvas& c, std::int64_t x, std::int64_t y);
    void SystemCV_MouseEnter(fw::Canvas& c);
    void SystemCV_MouseExit(fw::Canvas& c);
    void SystemCV_MouseUp(fw::Canvas& c, std::int64_t x, std::int64_t y);
    bool Speaker_MouseDown(fw::Canvas& c, std::int64_t x, std::int64_t y);
    void Speaker_MouseUp(fw::Canvas& c, std::int64_t x, std::int64_t y);
    void Speaker_MouseEnter(fw::Canvas& c);
    void Speaker_MouseExit(fw::Canvas& c);

    // ---- Window events -----------------------------------------------------------------------
    bool Event_KeyDown(const std::string& key) override;
    void Event_Open() override;
    bool Event_MouseDown(std::int64_t x, std::int64_t y) override;
    void Event_MouseDrag(std::int64_t x, std::int64_t y) override;
    void Event_Close() override;
    void Event_KeyUp(const std::string& key) override;

    // ---- Calculator operations ---------------------------------------------------------------
    void Clear() { calculator_->Clear(); }
    void Delete() { calculator_->Delete(); }
    void Display(const std::string& s) { calculator_->Display(s); }
    void DoEqual() { calculator_->DoEqual(); }
    void InOperatorkey(const std::string& op) { calculator_->InOperatorkey(op); }
    void InTenkey(const std::string& key) { calculator_->InTenkey(key); }
    void Pulamai() { calculator_->Pulamai(); }
    void AllClear() { calculator_->AllClear(); }
    void Poland() { calculator_->Poland(); }
    void InTenkey2(const std::string& key) { calculator_->InTenkey2(key); }
    void Clear2() { calculator_->Clear2(); }
    void Delete2() { calculator_->Delete2(); }
    void DoChange(const std::string& key) { calculator_->DoChange(key); }
    void InOperatorkey2(const std::string& key) { calculator_->InOperatorkey2(key); }
    void DoEqual2() { calculator_->DoEqual2(); }
    // The formula-mode "=": evaluate, record the result, log it.
    void DoFormulaEqual() { calculator_->DoFormulaEqual(); }

    // ---- Shell routines ------------------------------------------------------------------------
    void Say(const std::string& text);
    void XJSRun();
    void SavePreferences();
    void LoadPreferences();

    // ---- Helpers shared by the handlers ----------------------------------------------------
    void createBatch(const std::vector<records::ControlDef>& batch);
    void wireEvents(fw::Control& c, const std::string& name);
};

}  // namespace kestrin
