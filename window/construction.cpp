// Builds the main window: its own record, then the 187 controls batch by batch. Every control
// is created as its kind, registered, given its picture and configured from its layout record,
// in that order and nothing else; the pages' controllers connect their events afterwards.

#include "window/construction.h"

#include "app/resources.h"
#include "window/records.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

namespace kestrin::construction {
namespace {

using fw::layout::Kind;
using records::ControlDef;

// Gives back a new control of the requested kind, which createBatch passes straight to the window.
// The switch has no default, so a compiler that checks switches over enumerations can point out a
// new Kind that lacks a case; a value that matches no case reaches the throw at the end.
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
        // Script engines and timers take no index here. This agrees with control() in records.cpp,
        // which gives both kinds kNoIndex, so createBatch looks them up by name alone.
        case Kind::ScriptEngine: return std::make_unique<fw::ScriptEngine>();
        case Kind::Timer: return std::make_unique<fw::Timer>();
        // The window is the one kind that is not made here: Layout receives an existing window and
        // applies its record directly, so a batch entry of this kind is an error and ends in the
        // throw.
        case Kind::Window: break;
    }
    throw std::logic_error("a window is not a control");
}

// Turns the picture name of a table entry into a picture by calling the matching getter. Names are
// compared exactly, including case, so "note" is found and "Note" is not.
fw::PicturePtr pictureNamed(const std::string& name) {
    // Holds function addresses rather than pictures, so building the map on the first call runs no
    // getter; only the one asked for is called. A picture that a batch names must have a row here.
    static const std::map<std::string, fw::PicturePtr (*)()> getters = {
        {"First", &First},   {"note", &note},         {"Translate", &Translate},
        {"Ruler0", &Ruler0}, {"Ruler1", &Ruler1},     {"ButtonR", &ButtonR},
        {"ButtonY", &ButtonY}, {"ButtonG", &ButtonG}, {"Speaker1", &Speaker1},
    };
    auto it = getters.find(name);
    // An unknown name stops the construction instead of leaving the control without a picture. By
    // then the control has been added to the window, but its record has not been applied.
    if (it == getters.end()) throw std::logic_error("no picture named " + name);
    return it->second();
}

// Index 48 of "FBB" becomes "FBB$48", while a control with kNoIndex keeps its plain name. The "$"
// keeps names that end in a digit apart: without it, index 11 of "ST" and index 1 of "ST1" would
// both read "ST11".
std::string recordName(const ControlDef& s) {
    return s.index == fw::layout::kNoIndex ? s.name : s.name + "$" + std::to_string(s.index);
}

// The batch lives only while its controls are made: nothing reads the records afterwards.
void createBatch(fw::Window& w, const records::Batch& batch) {
    for (const ControlDef& s : batch) {
        // The new control's pointer is handed over here, so the loop has to ask the window for a
        // reference before it can go on configuring. That is why registration must come before the
        // picture and the record.
        w.addControl(s.name, makeControl(s.kind, s.index));
        // Many controls share a name, such as FBB 48, 49 and 50, so the index has to take part in
        // the lookup whenever there is one.
        fw::Control& c = s.index == fw::layout::kNoIndex ? w.controlByName(s.name)
                                                         : w.controlByNameIndex(s.name, s.index);
        if (!s.picture.empty()) {
            // The casts are unchecked: every kind other than BevelButton is taken to be a Canvas.
            // This holds because only the BevelButtonRec and CanvasRec overloads of control()
            // accept a picture. A further kind with pictures needs its own branch here.
            if (s.kind == Kind::BevelButton) static_cast<fw::BevelButton&>(c).SetIcon(pictureNamed(s.picture));
            else static_cast<fw::Canvas&>(c).SetBackdrop(pictureNamed(s.picture));
        }
        const std::string name = recordName(s);
        // The same name goes to the encoder and to the window, so both know the record by one
        // label.
        w.applyRecord(c, fw::layout::encode(s.kind, s.record, name), name);
    }
}

}  // namespace

// Does for the window what createBatch does for a control, in the same order: picture first, then
// the record. There is nothing to create or look up, because the caller supplies the window.
void Layout(fw::Window& w) {
    w.SetBackdrop(Back());
    w.applyRecord(w, fw::layout::encode(Kind::Window, records::buildWindowRecord(), "MW"), "MW");
}

// The calls must stay in this order, since creation order decides what lies above what: a frame
// has to be made before the field or label drawn over it, even when the two are in different
// batches. Each call registers its controls anew, so a window should go through this once.
void CreateControls(fw::Window& w) {
    createControls0(w);
    createControls1(w);
    createControls2(w);
    createControls3(w);
    createControls4(w);
    createControls5(w);
    createControls6(w);
}

// The batch is a temporary bound to createBatch's const reference. It stays valid for the whole
// loop and is destroyed when the statement ends, so CreateControls holds the records of one batch
// at a time.
void createControls0(fw::Window& w) { createBatch(w, records::buildBatch0()); }
void createControls1(fw::Window& w) { createBatch(w, records::buildBatch1()); }
void createControls2(fw::Window& w) { createBatch(w, records::buildBatch2()); }
void createControls3(fw::Window& w) { createBatch(w, records::buildBatch3()); }
void createControls4(fw::Window& w) { createBatch(w, records::buildBatch4()); }
void createControls5(fw::Window& w) { createBatch(w, records::buildBatch5()); }
void createControls6(fw::Window& w) { createBatch(w, records::buildBatch6()); }

}  // namespace kestrin::construction
