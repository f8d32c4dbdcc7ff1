// Pages 3 and 4: conversions, the file dump, the key-code monitor and the encodings.

#include "tools/tool_pages.h"

#include "framework/controls/event.h"
#include "framework/controls/line_copy.h"
#include "framework/services/errors.h"
#include "framework/services/files.h"
#include "framework/services/seams.h"
#include "framework/text/text.h"
#include "tools/conversions.h"
#include "tools/dump.h"
#include "tools/file_types.h"

namespace kestrin {

// ---- Controls and events -------------------------------------------------------------------

ToolPages::ToolPages(MW& w)
    : window(w), conversionInput(w.control<fw::TextField>("EF2")),
      conversionResult(w.control<fw::Label>("ST", 7)), DBB(w, "DBB"),
      characterCode(w.control<fw::Label>("ST", 8)), keyCode(w.control<fw::Label>("ST", 9)),
      keyName(w.control<fw::Label>("ST1", 5)), dumpArea(w.control<fw::TextArea>("EF3")),
      openFile(w.control<fw::BevelButton>("OBB", 0)),
      fileNameField(w.control<fw::TextField>("EF4")), creator(w.control<fw::TextField>("EF5")),
      fileType(w.control<fw::TextField>("EF6")), EnCordText(w, "EnCordText"),
      EnCordBB(w, "EnCordBB"), UniCordBB(w, "UniCordBB"),
      hexCaption(w.control<fw::Label>("ST", 18)), hexCaptionText(hexCaption.Text()) {
    connect();
    w.keepInputMethod(EnCordText(0));
    w.keepInputMethod(EnCordText(1));
    // The monitor's first tick shows what is pressed from now on, not what came before it.
    for (int k = 0; k <= 127; ++k) seenPresses_[k] = fw::services().heldKeys().Presses(k);
}

void ToolPages::connect() {
    using std::string;
    for (std::int64_t i = 0; i < 10; ++i)
        DBB(i).Action.connect([this](fw::BevelButton& b) { DBB_Action(b); });
    conversionInput.KeyDown.connect(
        [this](fw::TextField& f, const string& k) { return EF2_KeyDown(f, k); });
    conversionInput.GotFocus.connect([this](fw::TextField& f) { EF2_GotFocus(f); });
    dumpArea.KeyDown.connect(
        [this](fw::TextArea& a, const string& k) { return EF3_KeyDown(a, k); });
    openFile.Action.connect([this](fw::BevelButton& b) { OBB_Action(b); });
    fileNameField.KeyDown.connect(
        [this](fw::TextField& f, const string& k) { return EF4_KeyDown(f, k); });
    creator.KeyDown.connect(
        [this](fw::TextField& f, const string& k) { return EF5_KeyDown(f, k); });
    fileType.KeyDown.connect(
        [this](fw::TextField& f, const string& k) { return EF6_KeyDown(f, k); });
    for (std::int64_t i = 0; i < 2; ++i) {
        EnCordBB(i).Action.connect([this](fw::BevelButton& b) { EnCordBB_Action(b); });
        UniCordBB(i).Action.connect([this](fw::BevelButton& b) { UniCordBB_Action(b); });
    }
}

void ToolPages::showCharacterCode(const std::string& key) {
    characterCode.SetText(tools::characterCodeText(fw::Asc(key)));
}

void ToolPages::showTypedKey(const std::string& key) {
    showCharacterCode(key);
    keyName.SetText(key);
}

// ---- Pages ---------------------------------------------------------------------------------

void ToolPages::enableFields(std::int64_t page) {
    conversionInput.SetEnabled(page == 2);
    dumpArea.SetEnabled(page == 2);
    fileNameField.SetEnabled(page == 2);
    creator.SetEnabled(page == 2);
    fileType.SetEnabled(page == 2);
}

void ToolPages::focusField(std::int64_t page) {
    if (page == 2) conversionInput.SetFocus();
    else if (page == 3) EnCordText(0).SetFocus();
}

bool ToolPages::windowKeyDown(const std::string& key) {
    // Page 3 shows the code of every key that reaches the window.
    if (window.shownPage() == 2) showCharacterCode(key);
    return true;
}

// ---- Conversions ---------------------------------------------------------------------------

void ToolPages::DBB_Action(fw::BevelButton& c) {
    // The field itself is cleaned on every click, so the user sees what was converted.
    conversionInput.SetText(tools::cleanInput(c.Index(), conversionInput.Text()));
    const std::optional<tools::Conversion> result =
        tools::convert(c.Index(), conversionInput.Text());
    if (result) conversionResult.SetText(result->text);
    // A notice is no result: the clipboard keeps what it held.
    if (!result || !result->notice) fw::services().clipboard().setText(conversionResult.Text());
}

void ToolPages::EF2_GotFocus(fw::TextField&) { window.KeyScript(0); }

// ---- Key-code monitor ----------------------------------------------------------------------

bool ToolPages::EF2_KeyDown(fw::TextField&, const std::string& key) {
    showTypedKey(key);
    const std::string name = tools::specialKeyName(fw::Asc(key));
    if (!name.empty()) keyName.SetText(name);
    return false;
}

bool ToolPages::EF4_KeyDown(fw::TextField&, const std::string& key) {
    showTypedKey(key);
    return false;
}

bool ToolPages::EF5_KeyDown(fw::TextField&, const std::string& key) {
    showTypedKey(key);
    return false;
}

bool ToolPages::EF6_KeyDown(fw::TextField&, const std::string& key) {
    showTypedKey(key);
    return false;
}

void ToolPages::TM1_Action(fw::Timer&) {
    fw::HeldKeys& keys = fw::services().heldKeys();
    // A key pressed since the last tick counts as held at this one, so that a tap shorter than
    // the period shows too.
    int shown = -1;
    for (int k = 0; k <= 127; ++k) {
        const std::uint64_t presses = keys.Presses(k);
        const bool pressedSinceLastTick = presses != seenPresses_[k];
        seenPresses_[k] = presses;
        if (shown < 0 && (pressedSinceLastTick || keys.AsyncKeyDown(k))) shown = k;
    }
    if (shown < 0) return;  // only the lowest held key shows
    keyCode.SetText(tools::keyCodeText(shown));
    const std::string name = tools::polledKeyName(shown);
    if (!name.empty()) keyName.SetText(name);
}

// ---- File dump -----------------------------------------------------------------------------

namespace {

// Why a file is not dumped, as the user is told: its name and the reason.
std::string cannotDumpText(const fw::IOError& error) {
    const std::string name = "「" + fw::fileName(error.path()) + "」";
    switch (error.kind()) {
    case fw::IOError::Kind::missing: return name + "が見つかりません。";
    case fw::IOError::Kind::folder: return name + "はフォルダです。";
    case fw::IOError::Kind::notRegular: return name + "は通常のファイルではありません。";
    case fw::IOError::Kind::denied: return name + "を読む権限がありません。";
    case fw::IOError::Kind::failed: break;
    }
    return name + "を読み込めません。";
}

}  // namespace

bool ToolPages::EF3_KeyDown(fw::TextArea&, const std::string&) { return false; }

void ToolPages::OBB_Action(fw::BevelButton&) {
    using namespace FileTypes;
    const std::string filter = jpegType() + pngType() + pictType() + gifType() + tiffType() +
                               aiffType() + midiType() + wavType();
    const std::optional<std::string> path =
        fw::services().openDialog().chooseFile(fw::filtersFromText(filter));
    if (!path) return;  // nothing chosen: the dump, its name and the clipboard stay
    // A file that cannot be opened or read is refused and leaves the area, name and clipboard.
    std::shared_ptr<tools::DumpLines> dump;
    try {
        dump = tools::DumpLines::open(*path);
    } catch (const fw::IOError& error) {
        fw::showErrorMessage("ファイルをダンプできません。", cannotDumpText(error));
        return;
    }
    dumpArea.SetLineSource(dump);
    fileNameField.SetText(fw::fileName(*path));
    // The copy is made only when a program pastes it, so choosing a file never waits for it; its
    // lines end in line feeds, as a copy of the area's selection does.
    fw::copyLines(dump, {}, dump->end());
}

// ---- Encodings -----------------------------------------------------------------------------

void ToolPages::showHexNotice(bool shown) {
    hexCaption.SetText(shown ? tools::kNotAHexForm : hexCaptionText);
}

void ToolPages::EnCordBB_Action(fw::BevelButton& c) {
    showHexNotice(false);
    switch (c.Index()) {
        case 0: EnCordText(1).SetText(tools::urlDecode(EnCordText(0).Text())); break;
        case 1: EnCordText(0).SetText(tools::urlEncode(EnCordText(1).Text())); break;
        default: break;
    }
}

void ToolPages::UniCordBB_Action(fw::BevelButton& c) {
    showHexNotice(false);
    switch (c.Index()) {
        case 0: EnCordText(1).SetText(tools::utf8HexForm(EnCordText(0).Text())); break;
        case 1: {
            // What is no hexadecimal form leaves the upper text as it was, and the caption
            // over the keys says why.
            const std::optional<std::string> text = tools::hexFormToText(EnCordText(1).Text());
            if (text) EnCordText(0).SetText(*text);
            else showHexNotice(true);
            break;
        }
        default: break;
    }
}

}  // namespace kestrin
