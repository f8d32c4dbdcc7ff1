#include "framework/controls/keys.h"

#include "framework/controls/text_units.h"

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
    // Keys that type nothing but still reach KeyDown, so handlers can ask which key is held;
    // they get characters of the private use area, which no text holds.
    KeyName{Qt::Key_Clear, "\xEF\x9C\xB9"},  // U+F739
};

std::string privateUseChar(char32_t cp) {
    std::string s;
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
    return s;
}

}  // namespace

std::string keyString(const QKeyEvent& event) {
    const int key = event.key();
    for (const KeyName& k : kKeyTable)
        if (k.key == key) return k.text;
    // Function keys F1..F35: U+F704 upwards.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return privateUseChar(0xF704 + static_cast<char32_t>(key - Qt::Key_F1));
    if (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return {};
    const QString text = event.text();
    if (text.isEmpty()) return {};
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) return {};
    return detail::fromQ(text);
}

}  // namespace fw
