// Page 2: the expression keypad and the expression field's keys.

#include "app/groval_module.h"
#include "app/mw.h"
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

void MW::FBB_Action(fw::BevelButton& key) {
    const std::int64_t i = key.Index();
    if (i == kRetKey) {
        XJSRun();
        Say(ST1(0).Text());
    } else if (i == kDelKey) {
        deleteBeforeCaret(EF1());
    } else if (i == kClearKey) {
        EF1().SetText("");
        ST1(0).SetText("");
    } else if (const auto text = keypadText(i)) {
        insertAtCaret(EF1(), *text);
    }
}

bool MW::EF1_KeyDown(fw::TextField&, const std::string& key) {
    if (refusedByField(key)) return true;
    playClick(Num());
    const std::int64_t code = fw::Asc(key);
    if (const auto shown = keyShownFor(code, RB(0).Value())) {
        fw::BevelButton& lit = FBB(*shown);
        lit.SetValue(true);
        if (*shown > kLastTimerReleasedKey) releaseLater(lit);
    }
    if (code == fw::chars::kEnter || code == fw::chars::kReturn) {
        XJSRun();
        Say(ST1(0).Text());
    }
    return false;
}

void MW::EF1_TextChange(fw::TextField&) {}

void MW::EF1_GotFocus(fw::TextField&) { KeyScript(0); }

}  // namespace kestrin
