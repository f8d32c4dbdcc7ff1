/*
 * Drives a text field of the running program and a plain QLineEdit with the same commands, so that
 * a test can compare the results. inStartedProgram runs a test body inside the program's event
 * loop; there an Oracle takes the field, start gives both sides one text, and run applies a
 * command to the field and then to the QLineEdit, each time from the same clipboard. Mouse
 * commands are aimed first, so that both sides are hit at the same text position. States are
 * compared in UTF-16 units, and Commands draws random commands from a seed.
 */
#include "editing/oracle.h"

#include "app/app.h"
#include "framework/services/seams.h"
#include "main/program.h"
#include "support/window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaEnum>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <sstream>

namespace editing {

// The body is queued as a zero timer before runMain and runs once the program's event loop takes
// it up. runMain returns only after the quit, so the lambda may hold the locals by reference.
void inStartedProgram(const std::function<void(kestrin::MW&)>& body) {
    QTemporaryDir home;
    // Set before the program starts, so that data it looks for under the XDG data directory lands
    // in a temporary one, which is removed when this function ends.
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    fw::ScopedFake<fw::FakeSoundOutput> sound;
    fw::ScopedFake<fw::FakeSpeech> speech;
    bool ran = false;
    QTimer::singleShot(0, [&] {
        if (kestrin::MW* m = kestrin::mainWindow()) {
            // Keyboard focus and shortcuts depend on an active window, so the body must not send
            // keys before this.
            EXPECT_TRUE(QTest::qWaitForWindowActive(m->widget()));
            body(*m);
            ran = true;
        }
        // Quits even when no window was found; otherwise the event loop would go on and the check
        // of `ran` below would not be reached.
        kestrin::App::instance()->chooseMenuItem("FileQuit");
    });
    EXPECT_EQ(kestrin::runMain(kestrin::program()), 0);
    EXPECT_TRUE(ran) << "the program started no window";
}

// Clicks its way to the page and does nothing if it is already showing. The limit of four clicks
// turns a page that never comes into a failed assertion instead of an endless loop.
void turnTo(kestrin::MW& window, std::int64_t page) {
    const kestrin::test::Controls c(window);
    for (int turns = 0; c.PP().Value() != page && turns < 4; ++turns) {
        QWidget* key = c.PBB(1).widget();
        QTest::mouseClick(key, Qt::LeftButton, {}, key->rect().center());
    }
    ASSERT_EQ(c.PP().Value(), page);
}

namespace {

// Cuts a long text to 40 units, starting 20 before the point of interest and kept inside the text.
// For 100 units and a point at 90 the start would be 70 and is clamped to 60, which shows units 60
// to 99. Without a point the cut starts at 0.
QString shortened(const QString& s, int around = -1) {
    if (s.size() <= 60) return s;
    const int from = std::clamp(around - 20, 0, static_cast<int>(s.size()) - 40);
    return QStringLiteral("%1 units: …%2…").arg(s.size()).arg(s.mid(from, 40));
}

// If one text is the beginning of the other, the answer is the shorter length: "ab" and "abc"
// differ at 2. Equal texts give their length.
int firstDifferenceAt(const QString& a, const QString& b) {
    const auto n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] != b[i]) return static_cast<int>(i);
    return static_cast<int>(n);
}

std::string keyText(QKeyCombination key) {
    return QKeySequence(key).toString(QKeySequence::PortableText).toStdString();
}

// The names stand in the order of Item, whose value is the index; a new item needs its name at the
// same place.
const char* itemName(Item item) {
    static const char* names[] = {"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "SelectAll"};
    return names[static_cast<int>(item)];
}

// Units of the text before its code point `chars`.
int units(const QString& text, std::int64_t chars) {
    int u = 0;
    // A surrogate pair counts as one code point and two units, a lone surrogate as one of each: in
    // "a😀b" the first 2 code points take 3 units. A count past the end stops at the size of the
    // text.
    for (std::int64_t c = 0; c < chars && u < text.size(); ++c)
        u += text[u].isHighSurrogate() && u + 1 < text.size() && text[u + 1].isLowSurrogate() ? 2
                                                                                              : 1;
    return u;
}

void sendKey(QWidget* target, bool viaShortcuts, Qt::Key key, const QString& text,
             Qt::KeyboardModifiers modifiers) {
    if (viaShortcuts) {
        // As a key of the keyboard reaches the program: the shortcuts first.
        QTest::sendKeyEvent(QTest::Press, target, key, text, modifiers);
        QTest::sendKeyEvent(QTest::Release, target, key, text, modifiers);
        return;
    }
    // The QLineEdit gets its keys directly, past the shortcut handling, so that a shortcut of the
    // program cannot act on a key meant for the reference.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(target, &release);
}

void sendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::KeyboardModifiers modifiers = {}) {
    // These are the buttons still down after the event, as Qt reports them: none after a release,
    // the button itself after a press.
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(at), QPointF(target->mapToGlobal(at)),
                  type == QEvent::MouseMove ? Qt::NoButton : button, held, modifiers);
    QCoreApplication::sendEvent(target, &e);
}

void click(QWidget* target, QPoint at, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = {}) {
    sendMouse(target, QEvent::MouseButtonPress, at, button, modifiers);
    sendMouse(target, QEvent::MouseButtonRelease, at, button, modifiers);
}

// The smallest x of the view whose position is at least `position`, if exactly that.
template <class PositionAt>
std::optional<int> xFor(int width, int position, PositionAt positionAt) {
    // A binary search, so positions must not fall as x grows. If each character is 10 pixels wide
    // and positionAt gives x / 10, position 3 in a view of 100 pixels ends at x = 30.
    int lo = 0, hi = width - 1;
    // Turns away a view without width and a position that lies beyond the right edge.
    if (hi < 0 || positionAt(hi) < position) return std::nullopt;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (positionAt(mid) >= position) hi = mid;
        else lo = mid + 1;
    }
    // The search stops at the first position not below the wanted one. That can be a later one, if
    // the wanted position is scrolled off to the left or lies where no x leads, such as inside a
    // character.
    if (positionAt(lo) != position) return std::nullopt;
    return lo;
}

// Finds the program's items by object name, whatever their order. The QLineEdit's are taken by
// place, which works because its standard menu lists them in the order of Item once the separators
// are left out. A name that is not found falls back to the place as well.
QAction* menuItem(QMenu& menu, Item item, bool byName) {
    static const char* names[] = {"edit-undo",  "edit-redo",   "edit-cut",       "edit-copy",
                                  "edit-paste", "edit-delete", "edit-select-all"};
    const QList<QAction*> all = menu.actions();
    if (byName)
        for (QAction* a : all)
            if (a->objectName() == QLatin1String(names[static_cast<int>(item)])) return a;
    QList<QAction*> items;
    for (QAction* a : all)
        if (!a->isSeparator()) items << a;
    const int i = static_cast<int>(item);
    // Null for a menu with too few items; apply reports that as a failure.
    return i < items.size() ? items[i] : nullptr;
}

// Redo has no entry in this menu, so a command for the Edit menu must not carry it; Commands::next
// leaves it out.
const char* editMenuName(Item item) {
    switch (item) {
    case Item::Undo: return "EditUndo";
    case Item::Cut: return "EditCut";
    case Item::Copy: return "EditCopy";
    case Item::Paste: return "EditPaste";
    case Item::Delete: return "EditClear";
    case Item::SelectAll: return "EditSelectAll";
    case Item::Redo: break;
    }
    return nullptr;
}

}  // namespace

std::string firstDifference(const QString& a, const QString& b) {
    if (a == b) return {};
    const int at = firstDifferenceAt(a, b);
    std::ostringstream out;
    // Quotes 30 units of each text from 10 before the difference, or from the start if the
    // difference lies nearer to it. The sizes tell a missing tail from a changed character.
    out << a.size() << " and " << b.size() << " units, apart from unit " << at << ": «"
        << a.mid(std::max(at - 10, 0), 30).toStdString() << "» against «"
        << b.mid(std::max(at - 10, 0), 30).toStdString() << "»";
    return out.str();
}

// The other state only steers what is shown: long texts are cut around the place where the two
// part, so the difference is visible in both descriptions.
std::string describe(const State& s, const State& other) {
    std::ostringstream out;
    out << "text «" << shortened(s.text, firstDifferenceAt(s.text, other.text)).toStdString()
        << "» caret " << s.caret << " selection " << s.selStart << "+" << s.selLength << " copied «"
        << shortened(s.copied, firstDifferenceAt(s.copied, other.copied)).toStdString() << "»";
    if (hasPrimarySelection())
        out << " primary «"
            << shortened(s.primary, firstDifferenceAt(s.primary, other.primary)).toStdString()
            << "»";
    return out.str();
}

std::string describe(const Command& c) {
    std::ostringstream out;
    switch (c.op) {
    case Op::Type: out << "type «" << c.text.toStdString() << "»"; break;
    case Op::Commit: out << "input method commits «" << c.text.toStdString() << "»"; break;
    case Op::Key: out << "key " << keyText(c.key) << " (" << c.keyName << ")"; break;
    case Op::ContextMenu: out << "field menu " << itemName(c.item); break;
    case Op::EditMenu: out << "Edit menu " << itemName(c.item); break;
    // Mouse places are shares of the view's width from 0 to 1, not pixels.
    case Op::Click: out << "click at " << c.at; break;
    case Op::ShiftClick: out << "shift-click at " << c.at; break;
    case Op::DoubleClick: out << "double-click at " << c.at; break;
    case Op::TripleClick: out << "triple-click at " << c.at; break;
    case Op::Drag: out << "drag from " << c.at << " to " << c.to; break;
    case Op::MiddleClick: out << "middle-click at " << c.at; break;
    }
    if (c.clipboard) out << " [clipboard «" << shortened(*c.clipboard).toStdString() << "»]";
    if (c.primary) out << " [primary «" << shortened(*c.primary).toStdString() << "»]";
    return out.str();
}

// True where the platform keeps a selection clipboard apart from the ordinary one, as X11 does.
bool hasPrimarySelection() { return QGuiApplication::clipboard()->supportsSelection(); }

// A command carries a single key combination, so bindings of several strokes are passed over.
// Nothing comes back if no binding of one stroke is left.
std::optional<QKeyCombination> binding(QKeySequence::StandardKey key) {
    for (const QKeySequence& s : QKeySequence::keyBindings(key))
        if (s.count() == 1) return s[0];
    return std::nullopt;
}

std::optional<Command> pressing(QKeySequence::StandardKey key) {
    const std::optional<QKeyCombination> k = binding(key);
    if (!k) return std::nullopt;
    // The enum's own name goes along for messages; the key sent is the combination found above.
    return pressing(*k, QMetaEnum::fromType<QKeySequence::StandardKey>().valueToKey(key));
}

std::vector<Binding> lineEditBindings() {
    using K = QKeySequence;
    // What QLineEdit's key handling matches, in its order.
    static const K::StandardKey keys[] = {
        K::Undo,
        K::Redo,
        K::SelectAll,
        K::Copy,
        K::Paste,
        K::Cut,
        K::DeleteEndOfLine,
        K::MoveToStartOfLine,
        K::MoveToStartOfBlock,
        K::MoveToEndOfLine,
        K::MoveToEndOfBlock,
        K::SelectStartOfLine,
        K::SelectStartOfBlock,
        K::SelectEndOfLine,
        K::SelectEndOfBlock,
        K::MoveToNextChar,
        K::SelectNextChar,
        K::MoveToPreviousChar,
        K::SelectPreviousChar,
        K::MoveToNextWord,
        K::MoveToPreviousWord,
        K::SelectNextWord,
        K::SelectPreviousWord,
        K::Delete,
        K::DeleteEndOfWord,
        K::DeleteStartOfWord,
        K::DeleteCompleteLine,
        K::Backspace,
        K::Deselect,
    };
    const QMetaEnum names = QMetaEnum::fromType<K::StandardKey>();
    std::vector<Binding> all;
    auto add = [&](const std::string& name, QKeyCombination key) {
        // A combination is listed once, under the first name that brings it, so that a random
        // choice from the list does not favour keys with several meanings. This also drops a
        // Backspace from the raw keys below if the platform has already bound it.
        if (std::none_of(all.begin(), all.end(), [&](const Binding& b) { return b.key == key; }))
            all.push_back({name, key});
    };
    for (K::StandardKey k : keys)
        for (const QKeySequence& s : K::keyBindings(k))
            if (s.count() == 1) add(names.valueToKey(k), s[0]);
    // The keys it reads by their code, whatever the platform binds.
    // clang-format off
    const std::pair<const char*, QKeyCombination> raw[] = {
        {"Backspace", Qt::Key_Backspace},
        {"Shift+Backspace", Qt::SHIFT | Qt::Key_Backspace},
        {"Ctrl+Backspace", Qt::CTRL | Qt::Key_Backspace},
        {"Up", Qt::Key_Up}, {"Down", Qt::Key_Down},
        {"Shift+Up", Qt::SHIFT | Qt::Key_Up}, {"Shift+Down", Qt::SHIFT | Qt::Key_Down},
    };
    // clang-format on
    for (const auto& [name, key] : raw) add(name, key);
    return all;
}

// ---- Oracle ----

Oracle::Oracle(fw::TextField& field)
    : field_(field), view_(qobject_cast<QLineEdit*>(field.widget())),
      reference_(std::make_unique<QLineEdit>()) {
    // The same look, so that the same point of each shows the same stretch of text; it stays
    // hidden, so that the program's window keeps the keyboard.
    reference_->setMaxLength(INT_MAX);
    // The field's widget must be a QLineEdit, because view_ is used from here on without a check.
    // Font, frame, alignment and size are copied once and do not follow later changes of the
    // field.
    reference_->setFont(view_->font());
    reference_->setFrame(view_->hasFrame());
    reference_->setAlignment(view_->alignment());
    reference_->resize(view_->size());
    // Committed text is sent to whichever widget has the focus, so the field must have it before
    // the first command.
    field_.SetFocus();
    EXPECT_EQ(QApplication::focusWidget(), view_) << "the field has the keyboard";
}

Oracle::~Oracle() = default;

void Oracle::start(const QString& text) {
    field_.SetText(text.toStdString());
    // setText puts the reference's caret at the end and empties its undo history. It also cuts the
    // text to the maximum length, by default 32767, which is why the constructor raises that.
    reference_->setText(text);
}

State Oracle::programState() const {
    State s;
    s.text = QString::fromStdString(field_.Text());
    // The field counts in code points and QLineEdit in UTF-16 units, so its positions are
    // converted before they can be compared.
    s.caret = units(s.text, field_.caretPosition());
    s.selStart = units(s.text, field_.SelStart());
    // The end is converted, not the length, because units counts from the start of the text. In
    // "a😀b" a selection of one code point from 1 runs from unit 1 to unit 3, so its length is 2;
    // converting the 1 alone would measure the "a".
    s.selLength = units(s.text, field_.SelStart() + field_.SelLength()) - s.selStart;
    return s;
}

State Oracle::referenceState() const {
    State s;
    s.text = reference_->text();
    s.caret = reference_->cursorPosition();
    // Without a selection QLineEdit gives -1 as its start; the caret with a length of 0 stands in,
    // which is how the field reports it.
    s.selStart = reference_->hasSelectedText() ? reference_->selectionStart() : s.caret;
    s.selLength = reference_->hasSelectedText() ? reference_->selectionLength() : 0;
    return s;
}

// Finds for the command's place a point in each view that leads to the same text position. Returns
// false if there is none, or if the press could be taken for part of an earlier double click.
bool Oracle::aim(const Command& c) {
    // Painting places the views' scrolled stretch, as on screen.
    QImage paint(view_->size(), QImage::Format_ARGB32);
    // The image itself is not used. Both views are rendered because both are asked for positions
    // below.
    view_->render(&paint);
    reference_->render(&paint);
    const QString text = QString::fromStdString(field_.Text());
    const int y = view_->height() / 2;
    auto inProgram = [&](int x) { return units(text, field_.positionAt(QPoint(x, y))); };
    auto inReference = [&](int x) { return reference_->cursorPositionAt(QPoint(x, y)); };
    // Takes the share to a pixel of the field and looks for the first x of the reference with the
    // same position. A share of 0.5 in a view 201 pixels wide is x = 100; if position 12 is there,
    // the reference is searched for 12.
    auto pair = [&](double share, QPoint& program, QPoint& reference) {
        const int xp = static_cast<int>(share * (view_->width() - 1));
        if (auto xr = xFor(reference_->width(), inProgram(xp), inReference)) {
            program = {xp, y};
            reference = {*xr, y};
            return true;
        }
        // The two can be scrolled differently, so a position seen in one may be out of sight in
        // the other. The second try starts from the reference's pixel instead.
        const int xr = static_cast<int>(share * (reference_->width() - 1));
        if (auto x = xFor(view_->width(), inReference(xr), inProgram)) {
            program = {*x, y};
            reference = {xr, y};
            return true;
        }
        return false;
    };
    if (!pair(c.at, programAt_, referenceAt_)) return false;
    if (c.op == Op::Drag && !pair(c.to, programTo_, referenceTo_)) return false;
    // A press near the last double click would be a triple click in one of them.
    auto near = [](const std::optional<QPoint>& last, QPoint p) {
        // Distance is the sum of the x and y offsets. With a drag distance of 10, a point less
        // than 12 away is refused, however long ago the double click was.
        return last && (*last - p).manhattanLength() < QApplication::startDragDistance() + 2;
    };
    return !near(programDouble_, programAt_) && !near(referenceDouble_, referenceAt_);
}

// Sends one command to one side. Mouse commands use the points left by the last successful aim, so
// aim must come first for them.
void Oracle::apply(const Command& c, bool program) {
    QLineEdit* target = program ? view_ : reference_.get();
    const QPoint at = program ? programAt_ : referenceAt_;
    const QPoint to = program ? programTo_ : referenceTo_;
    switch (c.op) {
    case Op::Type: {
        // One key event for each grapheme, so that a character of several code points arrives
        // whole: "x👍🏽" makes two events, the second with four units of text.
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, c.text);
        for (qsizetype from = 0, next; from < c.text.size(); from = next) {
            next = graphemes.toNextBoundary();
            const QString g = c.text.mid(from, next - from);
            const char16_t u = g[0].unicode();
            // Printable ASCII gets the key code of its capital, as a keyboard would send it: "a"
            // goes out as Key_A with the text "a". Anything else has no key of its own and is
            // carried by the text alone.
            const Qt::Key key = g.size() == 1 && u >= 0x20 && u < 0x7F
                                    ? Qt::Key(QChar(u).toUpper().unicode())
                                    : Qt::Key_unknown;
            sendKey(target, program, key, g, {});
        }
        break;
    }
    case Op::Commit: {
        QInputMethodEvent e;
        e.setCommitString(c.text);
        // An input method talks to the focused widget, so the program's side goes there. The
        // reference is hidden and has no focus, so it is addressed directly.
        QCoreApplication::sendEvent(program ? QApplication::focusWidget() : target, &e);
        break;
    }
    case Op::Key: sendKey(target, program, c.key.key(), {}, c.key.keyboardModifiers()); break;
    case Op::ContextMenu: {
        const QPoint p = target->rect().center();
        QContextMenuEvent e(QContextMenuEvent::Mouse, p, target->mapToGlobal(p));
        QCoreApplication::sendEvent(target, &e);
        // The menu is open when sendEvent returns, and it is looked up the same way whichever side
        // opened it.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            ADD_FAILURE() << (program ? "the field" : "the QLineEdit") << " opened no menu";
            break;
        }
        if (QAction* a = menuItem(*menu, c.item, program)) a->trigger();
        else ADD_FAILURE() << "no menu item " << itemName(c.item);
        // Triggering an action from code does not close the popup. Left open, it would still be
        // the active popup when the next command looks for one.
        menu->hide();
        delete menu;
        break;
    }
    case Op::EditMenu:
        if (program) {
            fw::MenuItem* item = kestrin::App::instance()->menuBar()->find(editMenuName(c.item));
            if (item) item->action()->trigger();
            else ADD_FAILURE() << "no Edit menu item " << editMenuName(c.item);
            break;
        }
        // A plain QLineEdit has no Edit menu, so its own slots stand for the items.
        switch (c.item) {
        case Item::Undo: target->undo(); break;
        case Item::Redo: target->redo(); break;
        case Item::Cut: target->cut(); break;
        case Item::Copy: target->copy(); break;
        case Item::Paste: target->paste(); break;
        case Item::Delete:
            // Without a selection del() would remove the character after the caret, while this
            // item acts on a selection only.
            if (target->hasSelectedText()) target->del();
            break;
        case Item::SelectAll: target->selectAll(); break;
        }
        break;
    case Op::Click: click(target, at); break;
    case Op::ShiftClick: click(target, at, Qt::LeftButton, Qt::ShiftModifier); break;
    case Op::DoubleClick:
    case Op::TripleClick:
        // The order in which Qt delivers a double click: press, release, press, double click,
        // release. Another press at the same point soon after makes QLineEdit take it as a triple
        // click.
        click(target, at);
        sendMouse(target, QEvent::MouseButtonPress, at, Qt::LeftButton);
        sendMouse(target, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
        sendMouse(target, QEvent::MouseButtonRelease, at, Qt::LeftButton);
        if (c.op == Op::TripleClick) click(target, at);
        (program ? programDouble_ : referenceDouble_) = at;
        break;
    case Op::Drag: {
        sendMouse(target, QEvent::MouseButtonPress, at, Qt::LeftButton);
        // QLineEdit extends the selection on a move only while the left button is reported as
        // held.
        QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(target->mapToGlobal(to)),
                         Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(target, &move);
        sendMouse(target, QEvent::MouseButtonRelease, to, Qt::LeftButton);
        break;
    }
    // Pastes the primary selection on platforms that have one; elsewhere Commands::next gives this
    // operation no weight.
    case Op::MiddleClick: click(target, at, Qt::MiddleButton); break;
    }
}

std::pair<State, State> Oracle::run(const Command& c) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const bool primary = hasPrimarySelection();
    // Read once, before either side acts, since the first side may change the clipboard that the
    // second has to start from.
    const QString copied = c.clipboard.value_or(clipboard->text());
    const QString selected =
        primary ? c.primary.value_or(clipboard->text(QClipboard::Selection)) : QString();
    auto run = [&](bool program) {
        // Put back for each side. Otherwise text cut by the program would still be there for the
        // reference, and a reference that copied nothing would seem to agree.
        clipboard->setText(copied);
        if (primary) clipboard->setText(selected, QClipboard::Selection);
        apply(c, program);
        // A plain line edit redoes the removal of part of a selection into a selection from
        // -1 to 1, before the text (its history keeps those bounds for the removed characters):
        // a fault of its own. The field leaves nothing selected there, and so does the reference
        // from then on.
        if (!program && reference_->hasSelectedText() && reference_->selectionStart() < 0)
            reference_->deselect();
        // Its redo can also leave the caret past the end of the text (where its next insertion
        // pads the text with blanks); the field puts it at the end, as a move there would.
        if (!program && reference_->cursorPosition() > reference_->text().size())
            reference_->setCursorPosition(static_cast<int>(reference_->text().size()));
        // Read only after the two corrections above, so they count in the comparison and the next
        // command starts from them.
        State s = program ? programState() : referenceState();
        s.copied = clipboard->text();
        if (primary) s.primary = clipboard->text(QClipboard::Selection);
        return s;
    };
    // Relies on the order of Op: the mouse operations come last, starting with Click. Both views
    // are aimed at before either is changed.
    const bool mouse = c.op >= Op::Click;
    if (mouse && !aim(c)) {
        // A command that cannot be aimed is counted and sent to neither side. Both states are read
        // as they stand and given the same clipboard, so the skip itself adds no difference.
        ++mouseSkips_;
        State p = programState(), r = referenceState();
        p.copied = r.copied = copied;
        p.primary = r.primary = selected;
        return {p, r};
    }
    State p = run(true);
    State r = run(false);
    return {p, r};
}

// Runs a command on the field alone, for callers who know the result without a reference. It does
// not aim, so it is meant for keys, text and menus, not for the mouse.
State Oracle::runProgram(const Command& c) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (c.clipboard) clipboard->setText(*c.clipboard);
    if (c.primary && hasPrimarySelection()) clipboard->setText(*c.primary, QClipboard::Selection);
    apply(c, true);
    State s = programState();
    s.copied = clipboard->text();
    if (hasPrimarySelection()) s.primary = clipboard->text(QClipboard::Selection);
    return s;
}

// Returns nothing if both sides agreed after every step. Otherwise it describes the first
// difference and the steps up to it; later commands still run, but their differences are not
// reported.
std::optional<std::string> Oracle::runAll(const std::vector<Command>& commands) {
    std::string done;
    std::optional<std::string> apart;
    for (const Command& c : commands) {
        const auto [p, r] = run(c);
        done += "\n  " + describe(c);
        if (p != r && !apart)
            apart = "steps:" + done + "\n program:   " + describe(p, r) +
                    "\n QLineEdit: " + describe(r, p);
    }
    return apart;
}

// ---- Commands ----

Commands::Commands(std::uint32_t seed, bool typesAnything, bool inputMethod)
    : random_(seed), typesAnything_(typesAnything), inputMethod_(inputMethod),
      bindings_(lineEditBindings()) {
    // Page 2 takes the function keys for itself (as characters above 255, which it refuses).
    if (!typesAnything)
        std::erase_if(bindings_, [](const Binding& b) {
            // Platforms can bind function keys to editing commands, so such keys may have come in
            // from keyBindings. The raw keys contain none, so the list cannot become empty, which
            // next relies on.
            return b.key.key() >= Qt::Key_F1 && b.key.key() <= Qt::Key_F35;
        });
}

QString Commands::piece(bool latin1) {
    // clang-format off
    static const char* const words[] = {"abc", "x", "12", "3.5", "+", "-", "*", "(7)", "sin",
                                        "Qt", "ZZ", "e", "==", "a_b", "0"};
    static const char* const latin[] = {"é", "ü", "ß", "ñ", "\u00a0", "¥", "©"};
    static const char* const japanese[] = {"あ", "かな", "漢字", "日本語", "カタカナ", "ｱｲｳ",
                                           "変換", "ー", "。"};
    static const char* const emoji[] = {"😀", "👍🏽", "👨‍👩‍👧", "🇯🇵", "❤️", "1️⃣", "🧑🏻‍💻",
                                        "𠮷"};
    static const char* const blanks[] = {" ", "  ", "\u3000"};
    // clang-format on
    auto pick = [&](const auto& from) {
        return QString::fromUtf8(from[random_() % std::size(from)]);
    };
    // With latin1 only the first three kinds can come, and each of them then stays within
    // characters up to 255. The Japanese, the emoji and the wide blank need the other setting.
    const unsigned kind = random_() % (latin1 ? 3 : 5);
    switch (kind) {
    case 0: return pick(words);
    // Two times in three a plain space, so that the texts have many word boundaries.
    case 1: return random_() % 3 ? QStringLiteral(" ") : pick(latin);
    case 2: return random_() % 2 || latin1 ? pick(words) : pick(blanks);
    case 3: return pick(japanese);
    default: return pick(emoji);
    }
}

QString Commands::text(int maxLength) {
    // A length from 0 up to and including the maximum. The last piece is added whole, so the text
    // can run over: a length of 2 met by "sin" gives 3 units.
    const int length = maxLength > 0 ? static_cast<int>(random_() % (maxLength + 1)) : 0;
    QString t;
    while (t.size() < length) t += piece(false);
    return t;
}

QString Commands::startText() {
    static const int longest[] = {30, 300, 3'000, 20'000};
    // Out of 100 texts about 35 have a limit of 30 units, 30 one of 300, 20 one of 3,000 and 15
    // one of 20,000.
    static const std::discrete_distribution<int> weights{35, 30, 20, 15};
    // Drawing changes a distribution, so the constant one is copied.
    std::discrete_distribution<int> which = weights;
    return text(longest[which(random_)]);
}

Command Commands::next() {
    Command c;
    const bool primary = hasPrimarySelection();
    // clang-format off
    std::discrete_distribution<int> kind{
        18, inputMethod_ ? 5.0 : 0.0, 45, 7, 7,      // typing, commits, keys, the two menus
        4, 3, 2, 1, 4, primary ? 2.0 : 0.0};         // the mouse
    // clang-format on
    c.op = static_cast<Op>(kind(random_));
    switch (c.op) {
    case Op::Type: {
        // At least one to six units; the last piece may go beyond. A field that does not take
        // everything gets Latin-1 pieces only.
        const int n = 1 + static_cast<int>(random_() % 6);
        while (c.text.size() < n) c.text += piece(!typesAnything_);
        break;
    }
    case Op::Commit:
        c.text = piece(false);
        if (random_() % 2) c.text += piece(false);
        break;
    case Op::Key: {
        // Combinations, not standard keys, are equally likely, so a command bound to several keys
        // comes more often.
        const Binding& b = bindings_[random_() % bindings_.size()];
        c.key = b.key;
        c.keyName = b.name;
        break;
    }
    case Op::ContextMenu: c.item = static_cast<Item>(random_() % 7); break;
    case Op::EditMenu: {
        static const Item items[] = {Item::Undo,  Item::Cut,    Item::Copy,
                                     Item::Paste, Item::Delete, Item::SelectAll};
        c.item = items[random_() % std::size(items)];
        break;
    }
    default:
        // Both are shares of the width, which aim turns into points. Only a drag uses the second.
        c.at = std::uniform_real_distribution<double>(0, 1)(random_);
        c.to = std::uniform_real_distribution<double>(0, 1)(random_);
        break;
    }
    // Now and then something new to paste: mostly short, now and then a long text.
    if (random_() % 5 == 0) c.clipboard = text(random_() % 40 == 0 ? 30'000 : 20);
    // Without a primary selection no number is drawn here, so one seed can give different commands
    // on different platforms.
    if (primary && random_() % 5 == 0) c.primary = text(20);
    return c;
}

}  // namespace editing
