// Builds the main window: its own record, then the 187 controls batch by batch. Every control
// is created as its kind, registered, given its picture, configured from its layout record and
// connected to its handlers, in that order and nothing else.

#include "app/mw.h"
#include "app/resources.h"
#include "window/records.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

namespace kestrin {
namespace {

using fw::layout::Kind;
using records::ControlDef;

std::unique_ptr<fw::Control> makeControl(Kind kind, std::int64_t index) {
    switch (kind) {
        case Kind::PagePanel: return std::make_unique<fw::PagePanel>(index);
        case Kind::GroupBox: return std::make_unique<fw::GroupBox>(index);
        case Kind::RadioButton: return std::make_unique<fw::RadioButton>(index);
        case Kind::Label: return std::make_unique<fw::Label>(index);
        case Kind::BevelButton: return std::make_unique<fw::BevelButton>(index);
        case Kind::Rectangle: return std::make_unique<fw::Rectangle>(index);
        case Kind::RoundRectangle: return std::make_unique<fw::RoundRectangle>(index);
        case Kind::TextField: return std::make_unique<fw::TextField>(index);
        case Kind::TextArea: return std::make_unique<fw::TextArea>(index);
        case Kind::Canvas: return std::make_unique<fw::Canvas>(index);
        case Kind::ScriptEngine: return std::make_unique<fw::ScriptEngine>();
        case Kind::Timer: return std::make_unique<fw::Timer>();
        case Kind::Window: break;
    }
    throw std::logic_error("a window is not a control");
}

fw::PicturePtr pictureNamed(const std::string& name) {
    static const std::map<std::string, fw::PicturePtr (*)()> getters = {
        {"First", &First},   {"note", &note},         {"Translate", &Translate},
        {"Ruler0", &Ruler0}, {"Ruler1", &Ruler1},     {"ButtonR", &ButtonR},
        {"ButtonY", &ButtonY}, {"ButtonG", &ButtonG}, {"Speaker1", &Speaker1},
    };
    auto it = getters.find(name);
    if (it == getters.end()) throw std::logic_error("no picture named " + name);
    return it->second();
}

std::string recordName(const ControlDef& s) {
    return s.index == fw::layout::kNoIndex ? s.name : s.name + "$" + std::to_string(s.index);
}

template <typename T, typename Ev, typename H>
void on(fw::Control& c, Ev T::*event, H handler) {
    (static_cast<T&>(c).*event).connect(handler);
}

}  // namespace

void MW::wireEvents(fw::Control& c, const std::string& name) {
    using namespace fw;
    using std::int64_t;
    using std::string;
    if (name == "PP") {
        on(c, &PagePanel::Change, [this](PagePanel& p) { PP_Change(p); });
    } else if (name == "RB") {
        on(c, &RadioButton::Action, [this](RadioButton& b) { RB_Action(b); });
    } else if (name == "BB") {
        on(c, &BevelButton::Action, [this](BevelButton& b) { BB_Action(b); });
    } else if (name == "SBB") {
        on(c, &BevelButton::Action, [this](BevelButton& b) { SBB_Action(b); });
    } else if (name == "FBB") {
        on(c, &BevelButton::Action, [this](BevelButton& b) { FBB_Action(b); });
    } else if (name == "EF2") {
        on(c, &TextField::KeyDown, [this](TextField& f, const string& k) { return EF2_KeyDown(f, k); });
        on(c, &TextField::GotFocus, [this](TextField& f) { EF2_GotFocus(f); });
    } else if (name == "DBB") {
        on(c, &BevelButton::Action, [this](BevelButton& b) { DBB_Action(b); });
    } else if (name == "EF0") {
        on(c, &TextArea::MouseExit, [this](TextArea& a) { EF0_MouseExit(a); });
        on(c, &TextArea::MouseEnter, [this](TextArea& a) { EF0_MouseEnter(a); });
        on(c, &TextArea::MouseDown,
           [this](TextArea& a, int64_t x, int64_t y) { return EF0_MouseDown(a, x, y); });
        on(c, &TextArea::TextChange, [this](TextArea& a) { EF0_TextChange(a); });
    } else if (name == "EF3") {
        on(c, &TextArea::KeyDown, [this](TextArea& a, const string& k) { return EF3_KeyDown(a, k); });
    } else if (name == "OBB") {
        on(c, &BevelButton::Action, [this](BevelButton& b) { OBB_Action(b); });
    } else if (name == "EF4") {
        on(c, &TextField::KeyDown, [this](TextField& f, const string& k) { return EF4_KeyDown(f, k); });
    } else if (name == "EF5") {
        on(c, &TextField::KeyDown, [this](TextField& f, const string& k) { return EF5_KeyDown(f, k); });
    } else if (name == "EF6") {
        on(c, &TextField::KeyDown, [this](TextField& f, const string& k) { return EF6_KeyDown(f, k); });
    } else if (name == "EF1") {
        on(c, &TextField::KeyDown, [this](TextField& f, const string& k) { return EF1_KeyDown(f, k); });
        on(c, &TextField::TextChange, [this](TextField& f) { EF1_TextChange(f); });
        on(c, &TextField::GotFocus, [this](TextField& f) { EF1_GotFocus(f); });
    } else if (name == "EnCordBB") {
        on(c, &BevelButton::Action, [this](BevelButton& b) { EnCordBB_Action(b); });
    } else if (name == "UniCordBB") {
        on(c, &BevelButton::Action, [this](BevelButton& b) { UniCordBB_Action(b); });
    } else if (name == "DeletePB") {
        on(c, &BevelButton::Action, [this](BevelButton& b) { DeletePB_Action(b); });
    } else if (name == "PBB") {
        on(c, &BevelButton::Action, [this](BevelButton& b) { PBB_Action(b); });
    } else if (name == "XJS") {
        auto& e = static_cast<ScriptEngine&>(c);
        e.RuntimeError.connect([this](ScriptEngine& s, const script::RuntimeException& x) {
            XJS_RuntimeError(s, x);
        });
        e.Print.connect([this](ScriptEngine& s, const string& t) { XJS_Print(s, t); });
        e.CompilerError.connect([this](ScriptEngine& s, const script::ScriptLocation& l, int n,
                                       const std::map<string, string>& extra) {
            return XJS_CompilerError(s, l, n, extra);
        });
        e.Input.connect([this](ScriptEngine& s, const string& p) { return XJS_Input(s, p); });
    } else if (name == "TM0") {
        on(c, &Timer::Action, [this](Timer& t) { TM0_Action(t); });
    } else if (name == "TM1") {
        on(c, &Timer::Action, [this](Timer& t) { TM1_Action(t); });
    } else if (name == "SystemCV") {
        on(c, &Canvas::Open, [this](Canvas& v) { SystemCV_Open(v); });
        on(c, &Canvas::MouseDown,
           [this](Canvas& v, int64_t x, int64_t y) { return SystemCV_MouseDown(v, x, y); });
        on(c, &Canvas::MouseDrag, [this](Canvas& v, int64_t x, int64_t y) { SystemCV_MouseDrag(v, x, y); });
        on(c, &Canvas::MouseEnter, [this](Canvas& v) { SystemCV_MouseEnter(v); });
        on(c, &Canvas::MouseExit, [this](Canvas& v) { SystemCV_MouseExit(v); });
        on(c, &Canvas::MouseUp, [this](Canvas& v, int64_t x, int64_t y) { SystemCV_MouseUp(v, x, y); });
    } else if (name == "Speaker") {
        on(c, &Canvas::MouseDown,
           [this](Canvas& v, int64_t x, int64_t y) { return Speaker_MouseDown(v, x, y); });
        on(c, &Canvas::MouseUp, [this](Canvas& v, int64_t x, int64_t y) { Speaker_MouseUp(v, x, y); });
        on(c, &Canvas::MouseEnter, [this](Canvas& v) { Speaker_MouseEnter(v); });
        on(c, &Canvas::MouseExit, [this](Canvas& v) { Speaker_MouseExit(v); });
    }
    // GB, the labels, RA, RR, CV, Canvas1, RCV and EnCordText have no handler.
}

// The batch lives only while its controls are made: nothing reads the records afterwards.
void MW::createBatch(const records::Batch& batch) {
    for (const ControlDef& s : batch) {
        _AddControl(s.name, makeControl(s.kind, s.index));
        fw::Control& c = s.index == fw::layout::kNoIndex ? _ControlByName(s.name)
                                                         : _ControlByNameIndex(s.name, s.index);
        if (!s.picture.empty()) {
            if (s.kind == Kind::BevelButton) static_cast<fw::BevelButton&>(c).SetIcon(pictureNamed(s.picture));
            else static_cast<fw::Canvas&>(c).SetBackdrop(pictureNamed(s.picture));
        }
        const std::string name = recordName(s);
        applyRecord(c, fw::layout::encode(s.kind, s.record, name), name);
        wireEvents(c, s.name);
    }
}

void MW::Layout() {
    SetBackdrop(Back());
    applyRecord(*this, fw::layout::encode(Kind::Window, records::buildWindowRecord(), "MW"), "MW");
}

void MW::CreateControls() {
    _CreateControls0();
    _CreateControls1();
    _CreateControls2();
    _CreateControls3();
    _CreateControls4();
    _CreateControls5();
    _CreateControls6();
}

void MW::_CreateControls0() { createBatch(records::buildBatch0()); }
void MW::_CreateControls1() { createBatch(records::buildBatch1()); }
void MW::_CreateControls2() { createBatch(records::buildBatch2()); }
void MW::_CreateControls3() { createBatch(records::buildBatch3()); }
void MW::_CreateControls4() { createBatch(records::buildBatch4()); }
void MW::_CreateControls5() { createBatch(records::buildBatch5()); }
void MW::_CreateControls6() { createBatch(records::buildBatch6()); }

// ---- Lookups ---------------------------------------------------------------------------------

fw::PagePanel& MW::PP() { return control<fw::PagePanel>("PP"); }
fw::GroupBox& MW::GB() { return control<fw::GroupBox>("GB"); }
fw::RadioButton& MW::RB(std::int64_t i) { return control<fw::RadioButton>("RB", i); }
fw::Label& MW::ST(std::int64_t i) { return control<fw::Label>("ST", i); }
fw::BevelButton& MW::BB(std::int64_t i) { return control<fw::BevelButton>("BB", i); }
fw::BevelButton& MW::SBB(std::int64_t i) { return control<fw::BevelButton>("SBB", i); }
fw::Label& MW::ST1(std::int64_t i) { return control<fw::Label>("ST1", i); }
fw::BevelButton& MW::FBB(std::int64_t i) { return control<fw::BevelButton>("FBB", i); }
fw::Rectangle& MW::RA(std::int64_t i) { return control<fw::Rectangle>("RA", i); }
fw::TextField& MW::EF2() { return control<fw::TextField>("EF2"); }
fw::BevelButton& MW::DBB(std::int64_t i) { return control<fw::BevelButton>("DBB", i); }
fw::TextArea& MW::EF0() { return control<fw::TextArea>("EF0"); }
fw::TextArea& MW::EF3() { return control<fw::TextArea>("EF3"); }
fw::BevelButton& MW::OBB(std::int64_t i) { return control<fw::BevelButton>("OBB", i); }
fw::TextField& MW::EF4() { return control<fw::TextField>("EF4"); }
fw::TextField& MW::EF5() { return control<fw::TextField>("EF5"); }
fw::TextField& MW::EF6() { return control<fw::TextField>("EF6"); }
fw::Canvas& MW::CV(std::int64_t i) { return control<fw::Canvas>("CV", i); }
fw::TextField& MW::EF1() { return control<fw::TextField>("EF1"); }
fw::TextField& MW::EnCordText(std::int64_t i) { return control<fw::TextField>("EnCordText", i); }
fw::BevelButton& MW::EnCordBB(std::int64_t i) { return control<fw::BevelButton>("EnCordBB", i); }
fw::Canvas& MW::Canvas1() { return control<fw::Canvas>("Canvas1"); }
fw::BevelButton& MW::UniCordBB(std::int64_t i) { return control<fw::BevelButton>("UniCordBB", i); }
fw::RoundRectangle& MW::RR(std::int64_t i) { return control<fw::RoundRectangle>("RR", i); }
fw::BevelButton& MW::DeletePB() { return control<fw::BevelButton>("DeletePB"); }
fw::BevelButton& MW::PBB(std::int64_t i) { return control<fw::BevelButton>("PBB", i); }
fw::Canvas& MW::RCV(std::int64_t i) { return control<fw::Canvas>("RCV", i); }
fw::ScriptEngine& MW::XJS() { return control<fw::ScriptEngine>("XJS"); }
fw::Timer& MW::TM0() { return control<fw::Timer>("TM0"); }
fw::Timer& MW::TM1() { return control<fw::Timer>("TM1"); }
fw::Canvas& MW::SystemCV(std::int64_t i) { return control<fw::Canvas>("SystemCV", i); }
fw::Canvas& MW::Speaker() { return control<fw::Canvas>("Speaker"); }

}  // namespace kestrin
