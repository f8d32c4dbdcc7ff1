#pragma once
// What the page-2 keys put into the expression field, and which key a typed character shows
// as pressed. Pure tables, shared by the window's handlers and the tests.

#include <cstdint>
#include <optional>
#include <string>

namespace kestrin {

inline constexpr std::int64_t kRetKey = 11;
inline constexpr std::int64_t kDelKey = 14;
inline constexpr std::int64_t kClearKey = 15;
// The keys 0 to this one are released by the page's periodic timer.
inline constexpr std::int64_t kLastTimerReleasedKey = 22;

struct KeypadText {
    std::string text;
    // Characters between the caret and the end of `text` once it has gone in: where a
    // template wants its argument typed.
    std::int64_t caretBack = 0;
};

// The text of the key with this index; nothing for Ret, Del, Clear and unknown indexes.
std::optional<KeypadText> keypadText(std::int64_t index);

// The key that a typed character (by code) shows as pressed in the page-1 mode given; nothing
// when no key stands for it.
std::optional<std::int64_t> keyShownFor(std::int64_t characterCode, bool calculatorMode);

// Whether the expression field refuses a typed key: any character above code 255.
bool refusedByField(const std::string& key);

}  // namespace kestrin
