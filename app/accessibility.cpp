/*
 * Walks a fixed table to give each listed control an accessible name, then marks four canvases as
 * buttons or a switch. A row either borrows the text of a label or carries its own words. One
 * lookup helper finds both the control and the label, whether single or a member of an array.
 */
#include "app/accessibility.h"

#include "app/mw.h"

#include <string>

namespace kestrin {

namespace {

// A control and what it is called: the text of the label beside it, or a short name.
struct Naming {
    const char* control;
    std::int64_t index;
    const char* label;         // the label that names it ("" none)
    std::int64_t labelIndex;
    // Read only when label is empty. Neither string may be null: label is dereferenced and name
    // builds a std::string.
    const char* name;          // otherwise this name
};

constexpr std::int64_t kSingle = fw::layout::kNoIndex;

const Naming kNames[] = {
    {"GB", kSingle, "", 0, "計算モード"},
    {"RB", 0, "ST", 19, ""},
    {"RB", 1, "ST", 20, ""},
    {"SBB", 0, "", 0, "関数の切り替え"},
    {"PBB", 0, "", 0, "前のページ"},
    {"PBB", 1, "", 0, "次のページ"},
    {"EF0", kSingle, "", 0, "メモ"},
    {"EF1", kSingle, "ST1", 12, ""},
    {"EF2", kSingle, "", 0, "変換する値"},
    {"EF3", kSingle, "", 0, "ファイルの内容"},
    {"EF4", kSingle, "ST1", 6, ""},
    {"EF5", kSingle, "ST1", 8, ""},
    {"EF6", kSingle, "ST1", 9, ""},
    {"EnCordText", 0, "", 0, "エンコードされた文字列"},
    {"EnCordText", 1, "", 0, "文字列"},
    {"SystemCV", 0, "", 0, "終了"},
    {"SystemCV", 1, "", 0, "最小化"},
    {"SystemCV", 2, "", 0, "緑のボタン"},
    {"Speaker", kSingle, "", 0, "読み上げ"},
};

fw::RectControl& rectControl(MW& w, const char* name, std::int64_t index) {
    fw::Control& c = index == kSingle ? w.controlByName(name) : w.controlByNameIndex(name, index);
    // A control of another kind throws std::bad_cast, which ends the window's construction.
    return dynamic_cast<fw::RectControl&>(c);
}

}  // namespace

void describeControlsForScreenReaders(MW& w) {
    for (const Naming& n : kNames) {
        std::string name = n.name;
        // The text is taken once: RB 1 gets what ST 20 holds now, and later label changes are not
        // followed here.
        if (*n.label) name = dynamic_cast<fw::Label&>(rectControl(w, n.label, n.labelIndex)).Text();
        rectControl(w, n.control, n.index).SetAccessibleName(name);
    }
    for (std::int64_t i = 0; i < 3; ++i)
        w.control<fw::Canvas>("SystemCV", i).setAccessibleRole(fw::Canvas::AccessibleRole::Button);
    w.control<fw::Canvas>("Speaker").setAccessibleRole(fw::Canvas::AccessibleRole::Switch);
}

}  // namespace kestrin
