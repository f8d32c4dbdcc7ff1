// Pages 3 and 4: conversions, the file dump, the key-code monitor and the encodings.

#include "app/groval_module.h"
#include "app/mw.h"
#include "framework/services/files.h"
#include "framework/services/seams.h"
#include "framework/text/text.h"
#include "tools/conversions.h"
#include "tools/dump.h"
#include "tools/file_types.h"

namespace kestrin {

namespace {

// What every page-3 field shows of a typed key: its character code, and the key itself.
void showTypedKey(MW& w, const std::string& key) {
    w.ST(8).SetText(tools::characterCodeText(fw::Asc(key)));
    w.ST1(5).SetText(key);
}

}  // namespace

// ---- Conversions ---------------------------------------------------------------------------

void MW::DBB_Action(fw::BevelButton& c) {
    // The field itself is cleaned on every click, so the user sees what was converted.
    EF2().SetText(tools::cleanInput(EF2().Text()));
    const std::optional<tools::Conversion> result = tools::convert(c.Index(), EF2().Text());
    if (result) ST(7).SetText(result->text);
    // A notice is no result: the clipboard keeps what it held.
    if (!result || !result->notice) fw::services().clipboard().setText(ST(7).Text());
}

void MW::EF2_GotFocus(fw::TextField&) { KeyScript(0); }

// ---- Key-code monitor ----------------------------------------------------------------------

bool MW::EF2_KeyDown(fw::TextField&, const std::string& key) {
    showTypedKey(*this, key);
    const std::string name = tools::specialKeyName(fw::Asc(key));
    if (!name.empty()) ST1(5).SetText(name);
    return false;
}

bool MW::EF4_KeyDown(fw::TextField&, const std::string& key) {
    showTypedKey(*this, key);
    return false;
}

bool MW::EF5_KeyDown(fw::TextField&, const std::string& key) {
    showTypedKey(*this, key);
    return false;
}

bool MW::EF6_KeyDown(fw::TextField&, const std::string& key) {
    showTypedKey(*this, key);
    return false;
}

void MW::TM1_Action(fw::Timer&) {
    // Page-2 keys pressed by typing go back to their released look.
    for (std::int64_t i = 0; i <= 22; ++i) FBB(i).SetValue(false);
    fw::HeldKeys& keys = fw::services().heldKeys();
    for (int k = 0; k <= 127; ++k) {
        if (!keys.AsyncKeyDown(k)) continue;
        ST(9).SetText(tools::keyCodeText(k));
        const std::string name = tools::polledKeyName(k);
        if (!name.empty()) ST1(5).SetText(name);
        return;  // only the lowest held key
    }
}

// ---- File dump -----------------------------------------------------------------------------

bool MW::EF3_KeyDown(fw::TextArea&, const std::string&) { return false; }

void MW::OBB_Action(fw::BevelButton&) {
    using namespace FileTypes;
    const std::string filter = jpegType() + pngType() + pictType() + gifType() + tiffType() +
                               aiffType() + midiType() + wavType();
    const std::optional<std::string> path =
        fw::services().openDialog().chooseFile(fw::filtersFromText(filter));
    if (!path) {
        fw::services().clipboard().setText("");  // the empty dump of a cancelled choice
        return;
    }
    // A file that cannot be opened or read throws here and leaves the area, name and clipboard.
    const std::shared_ptr<tools::DumpLines> dump = tools::DumpLines::open(*path);
    EF3().SetLineSource(dump);
    EF4().SetText(fw::fileName(*path));
    // The copy is made only when a program pastes it, so choosing a file never waits for it.
    fw::offerTextLazily(dump->textSize(), [dump](char* out) { return dump->text({}, dump->end(), '\r', out); });
}

// ---- Encodings -----------------------------------------------------------------------------

void MW::EnCordBB_Action(fw::BevelButton& c) {
    switch (c.Index()) {
        case 0: EnCordText(1).SetText(tools::urlDecode(EnCordText(0).Text())); break;
        case 1: EnCordText(0).SetText(tools::urlEncode(EnCordText(1).Text())); break;
        default: break;
    }
}

void MW::UniCordBB_Action(fw::BevelButton& c) {
    switch (c.Index()) {
        case 0: EnCordText(1).SetText(tools::utf8HexForm(EnCordText(0).Text())); break;
        case 1: EnCordText(0).SetText(tools::hexFormToText(EnCordText(1).Text())); break;
        default: break;
    }
}

}  // namespace kestrin
