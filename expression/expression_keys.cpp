// Page 2: the expression keypad and the expression field's keys.

#include "expression/expression_page.h"

#include "app/resources.h"
#include "expression/expression_keypad.h"
#include "framework/controls/keys.h"
#include "framework/text/text.h"

#include <QTimer>
#include <QWidget>

namespace kestrin {

namespace {

// The period of the page's release timer, so that every lit key looks alike.
constexpr int kPressedLookMs = 200;

// Puts the key's text in place of the selection, then moves the caret back into a template.
void insertAtCaret(fw::TextField& field, const KeypadText& t) {
    field.SetSelText(t.text);
    if (t.caretBack > 0) field.SetSelStart(field.SelStart() - t.caretBack);
}

// Del: a selection goes as a whole; otherwise the character before the caret.
void deleteBeforeCaret(fw::TextField& field) {
    if (field.SelLength() > 0) {
        field.SetSelText("");
        return;
    }
    const std::int64_t p = field.SelStart();
    if (p <= 0) return;
    field.SetSelStart(p - 1);
    field.SetSelLength(1);
    field.SetSelText("");
}

// The periodic timer releases only the first keys of the pad; a key lit beyond them gets a
// one-shot release of its own, kept on the key's widget so it goes with the window.
void releaseLater(fw::BevelButton& key) {
    QWidget* view = key.widget();
    auto* timer = view->findChild<QTimer*>(QStringLiteral("pressedLookRelease"), Qt::FindDirectChildrenOnly);
    if (!timer) {
        timer = new QTimer(view);
        timer->setObjectName(QStringLiteral("pressedLookRelease"));
        timer->setSingleShot(true);
        timer->setInterval(kPressedLookMs);
        QObject::connect(timer, &QTimer::timeout, view, [&key] { key.SetValue(false); });
    }
    timer->start();
}

}  // namespace

ExpressionPage::ExpressionPage(MW& w)
    : window(w), expressionField(w.control<fw::TextField>("EF1")),
      result(w.control<fw::Label>("ST1", 0)), FBB(w, "FBB"),
      XJS(w.control<fw::ScriptEngine>("XJS")) {
    connect();
}

void ExpressionPage::connect() {
    using std::string;
    for (std::int64_t i = 0; i < 56; ++i)
        FBB(i).Action.connect([this](fw::BevelButton& b) { FBB_Action(b); });
    expressionField.KeyDown.connect(
        [this](fw::TextField& f, const string& k) { return EF1_KeyDown(f, k); });
    expressionField.TextChange.connect([this](fw::TextField& f) { EF1_TextChange(f); });
    expressionField.GotFocus.connect([this](fw::TextField& f) { EF1_GotFocus(f); });
    XJS.RuntimeError.connect([this](fw::ScriptEngine& s, const fw::script::RuntimeException& x) {
        XJS_RuntimeError(s, x);
    });
    XJS.Print.connect([this](fw::ScriptEngine& s, const string& t) { XJS_Print(s, t); });
    XJS.CompilerError.connect([this](fw::ScriptEngine& s, const fw::script::ScriptLocation& l,
                                     int n, const std::map<string, string>& extra) {
        return XJS_CompilerError(s, l, n, extra);
    });
    XJS.Input.connect([this](fw::ScriptEngine& s, const string& p) { return XJS_Input(s, p); });
}

void ExpressionPage::FBB_Action(fw::BevelButton& key) {
    const std::int64_t i = key.Index();
    if (i == kRetKey) {
        XJSRun();
        window.Say(result.Text());
    } else if (i == kDelKey) {
        deleteBeforeCaret(expressionField);
    } else if (i == kClearKey) {
        clear();
    } else if (const auto text = keypadText(i)) {
        insertAtCaret(expressionField, *text);
    }
}

bool ExpressionPage::EF1_KeyDown(fw::TextField&, const std::string& key) {
    if (refusedByField(key)) return true;
    playClick(Num());
    const std::int64_t code = fw::Asc(key);
    if (const auto shown = keyShownFor(code, calculatorMode())) {
        fw::BevelButton& lit = FBB(*shown);
        lit.SetValue(true);
        if (*shown > kLastTimerReleasedKey) releaseLater(lit);
    }
    if (code == fw::chars::kEnter || code == fw::chars::kReturn) {
        XJSRun();
        window.Say(result.Text());
    }
    return false;
}

void ExpressionPage::clear() {
    expressionField.SetText("");
    result.SetText("");
}

void ExpressionPage::EF1_TextChange(fw::TextField&) {}

void ExpressionPage::EF1_GotFocus(fw::TextField&) { window.KeyScript(0); }

// ---- Pages -------------------------------------------------------------------------------------

void ExpressionPage::enableFields(std::int64_t page) { expressionField.SetEnabled(page == 1); }

void ExpressionPage::focusField(std::int64_t page) {
    if (page == 1) expressionField.SetFocus();
}

void ExpressionPage::TM1_Action(fw::Timer&) {
    // Page-2 keys pressed by typing go back to their released look.
    for (std::int64_t i = 0; i <= kLastTimerReleasedKey; ++i) FBB(i).SetValue(false);
}

}  // namespace kestrin
