#include "framework/controls/keys.h"

#include "framework/controls/text_units.h"
#include "framework/services/keycodes.h"
#include "framework/text/text.h"

#include <QKeyEvent>

#include <array>

namespace fw {

namespace {

struct KeyName {
    int key;
    const char* text;
};

// Keys whose string is not the text Qt reports for them.
constexpr std::array kKeyTable{
    KeyName{Qt::Key_Return, "\r"},    KeyName{Qt::Key_Enter, "\x03"},
    KeyName{Qt::Key_Backspace, "\b"}, KeyName{Qt::Key_Escape, "\x1b"},
    KeyName{Qt::Key_Tab, "\t"},       KeyName{Qt::Key_Backtab, "\t"},
    KeyName{Qt::Key_Delete, "\x7f"},  KeyName{Qt::Key_Left, "\x1c"},
    KeyName{Qt::Key_Right, "\x1d"},   KeyName{Qt::Key_Up, "\x1e"},
    KeyName{Qt::Key_Down, "\x1f"},    KeyName{Qt::Key_Home, "\x01"},
    KeyName{Qt::Key_End, "\x04"},     KeyName{Qt::Key_PageUp, "\x0b"},
    KeyName{Qt::Key_PageDown, "\x0c"},
};

// Keys that type nothing but still reach KeyDown, so handlers can ask which key is held, get
// characters of the private use area, which no text holds.
constexpr const char* kClearCharacter = "\xEF\x9C\xB9";  // U+F739

// Shift and Alt do not count, since they take part in typing characters.
bool isShortcut(const QKeyEvent& event) {
    return event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
}

}  // namespace

std::string keyString(const QKeyEvent& event) {
    const int position = macVirtualKeyCode(event);
    if (const char* c = keypadCharacter(position)) return isShortcut(event) ? std::string() : c;
    if (position == vk::kKeypadClear) return kClearCharacter;
    const int key = event.key();
    for (const KeyName& k : kKeyTable)
        if (k.key == key) return k.text;
    // Function keys F1..F35: U+F704 upwards.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35) return Chr(0xF704 + (key - Qt::Key_F1));
    if (isShortcut(event)) return {};
    const QString text = event.text();
    if (text.isEmpty()) return {};
    if (text == QLatin1String("\n")) return "\n";  // the line-feed key
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) return {};
    return detail::fromQ(text);
}

std::unique_ptr<QKeyEvent> keypadAsTyped(const QKeyEvent& event) {
    const char* c = keypadCharacter(macVirtualKeyCode(event));
    // Null tells the caller to go on with the event it has: the key is no keypad character,
    // belongs to a shortcut, or already carries the right text.
    if (!c || isShortcut(event)) return nullptr;
    const QString text = QString::fromLatin1(c);
    if (event.text() == text) return nullptr;
    // The key code comes from the character itself, so "5" gives 0x35, which is Qt::Key_5.
    return std::make_unique<QKeyEvent>(event.type(), static_cast<int>(text.at(0).unicode()),
                                       event.modifiers(), event.nativeScanCode(), event.nativeVirtualKey(),
                                       event.nativeModifiers(), text, event.isAutoRepeat(),
                                       static_cast<quint16>(event.count()));
}

}  // namespace fw
