#pragma once
// A one-line field of the started program beside a plain QLineEdit, both given the same
// commands, and compared after each one: text, caret, selection and what reached the clipboard
// and the X11 primary selection. The program counts characters (code points), the QLineEdit
// UTF-16 units; everything here is in units of the text.

#include "app/mw.h"
#include "framework/controls/text_field.h"

#include <QKeyCombination>
#include <QKeySequence>
#include <QLineEdit>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace editing {

// Runs the body in the program as it starts (its window, menu bar and shortcuts), then quits.
void inStartedProgram(const std::function<void(kestrin::MW&)>& body);
// Turns the window to the page (0 to 3) with the next-page key, as the user does.
void turnTo(kestrin::MW& window, std::int64_t page);

struct State {
    QString text;
    int caret = 0, selStart = 0, selLength = 0;
    QString copied, primary;
    bool operator==(const State&) const = default;
};
// The state in a line, long texts shortened around where they differ from `other`.
std::string describe(const State& s, const State& other);

enum class Op {
    Type,         // key events with text, one a grapheme
    Commit,       // an input method's commit string
    Key,          // a key combination, no text
    ContextMenu,  // an item of the field's own menu
    EditMenu,     // an item of the window's Edit menu
    Click,
    ShiftClick,
    DoubleClick,
    TripleClick,
    Drag,
    MiddleClick,  // pastes the primary selection (X11)
};

// The items both menus have, in the QLineEdit menu's order; the Edit menu has all but Redo.
enum class Item { Undo, Redo, Cut, Copy, Paste, Delete, SelectAll };

struct Command {
    Op op = Op::Key;
    QString text;            // Type, Commit
    QKeyCombination key{};   // Key
    std::string keyName;     // the standard key it stands for, for the log
    Item item = Item::Undo;  // ContextMenu, EditMenu
    double at = 0, to = 0;   // mouse commands: where, as a share of the positions both show
    std::optional<QString> clipboard, primary;  // what the clipboards get before it, if anything
};
std::string describe(const Command& c);

// The key combinations a plain QLineEdit binds on the running platform, each with its name.
struct Binding {
    std::string name;
    QKeyCombination key;
};
std::vector<Binding> lineEditBindings();
// One of a standard key's combinations on the running platform (none when it has none here).
std::optional<QKeyCombination> binding(QKeySequence::StandardKey key);
bool hasPrimarySelection();

class Oracle {
public:
    explicit Oracle(fw::TextField& field);
    ~Oracle();
    // Both get the text, the caret at its end and no undo history.
    void start(const QString& text);
    // Runs the command on the program's field, then on the QLineEdit, each from the same
    // clipboards; the two states after it. A mouse command neither can aim at runs on neither.
    std::pair<State, State> run(const Command& c);
    // Runs the command on the program's field alone; its state after it.
    State runProgram(const Command& c);
    // Runs them all; the first that left the two apart, with what differed, or nothing.
    std::optional<std::string> runAll(const std::vector<Command>& commands);
    State programState() const;
    State referenceState() const;
    fw::TextField& field() { return field_; }
    QLineEdit& reference() { return *reference_; }
    int mouseSkips() const { return mouseSkips_; }

private:
    void apply(const Command& c, bool program);
    bool aim(const Command& c);
    fw::TextField& field_;
    QLineEdit* view_;
    std::unique_ptr<QLineEdit> reference_;
    QPoint programAt_, programTo_, referenceAt_, referenceTo_;
    // Where each last took a double click: QLineEdit takes a press near it as a triple click
    // until its timer runs out, which it never does while the commands run.
    std::optional<QPoint> programDouble_, referenceDouble_;
    int mouseSkips_ = 0;
};

inline Command typing(const QString& text) {
    Command c;
    c.op = Op::Type;
    c.text = text;
    return c;
}
inline Command pressing(QKeyCombination key, std::string name = {}) {
    Command c;
    c.key = key;
    c.keyName = std::move(name);
    return c;
}
// The key's first combination on the running platform; nothing where it has none.
std::optional<Command> pressing(QKeySequence::StandardKey key);
inline Command fromMenu(Op menu, Item item) {
    Command c;
    c.op = menu;
    c.item = item;
    return c;
}
inline Command fromFieldMenu(Item item) { return fromMenu(Op::ContextMenu, item); }
inline Command fromEditMenu(Item item) { return fromMenu(Op::EditMenu, item); }
// Ctrl+V, the clipboard holding the text.
inline Command pasting(const QString& text) {
    Command c = pressing(Qt::CTRL | Qt::Key_V, "Paste");
    c.clipboard = text;
    return c;
}

// Random texts and commands from a seed.
class Commands {
public:
    // Without typesAnything, Latin-1 typing and no function keys: page 2 refuses a typed
    // character above 255 and takes the function keys.
    Commands(std::uint32_t seed, bool typesAnything, bool inputMethod);
    QString text(int maxLength);
    QString startText();
    Command next();
    std::mt19937& random() { return random_; }

private:
    QString piece(bool latin1);
    std::mt19937 random_;
    bool typesAnything_, inputMethod_;
    std::vector<Binding> bindings_;
};

// Texts compared by length and first difference, not printed whole.
std::string firstDifference(const QString& a, const QString& b);

}  // namespace editing
