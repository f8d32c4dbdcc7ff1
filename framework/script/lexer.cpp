// Tokens of the script language. Lines end with CR, LF or CR LF; names are case-insensitive.

#include "framework/script/syntax.h"

#include "framework/text/text.h"

#include <charconv>

namespace fw::script::detail {

// Splits a range of source text into tokens, each with its line and column, and closes the list
// with an End token. `lex` clamps the range and hands it to `Lexer`, whose `run` loop picks a
// scanner by the first byte of what comes next. The scanners share the position and the current
// location and must move both together, or later error locations drift. A slot in the source is
// stepped over and becomes a single token. Errors leave as exceptions, and `fail` serves the
// parser as well.
void fail(ScriptLocation at, Errors number, std::map<std::string, std::string> extra) {
    throw CompileFailure{at, number, std::move(extra)};
}

namespace {

// Plain ASCII tests: the `<cctype>` functions depend on the locale and are undefined for negative
// `char` values, which UTF-8 bytes can be.
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

class Lexer {
public:
    Lexer(std::string_view src, std::size_t begin, std::size_t end, std::optional<ExpressionSlot> slot,
          std::size_t maxTokens)
        : s_(src), pos_(begin), end_(end), maxTokens_(maxTokens), here_(locationAt(src, begin)) {
        // A slot that starts outside the range is ignored. One that starts exactly at the end
        // still counts, and its length is cut to the range.
        if (slot && slot->offset >= begin && slot->offset <= end) {
            slotBegin_ = slot->offset;
            slotEnd_ = std::min(end, slot->offset + slot->length);
        }
    }

    std::vector<Token> run() {
        std::vector<Token> out;
        while (true) {
            // Scanning never crosses into the slot.
            std::size_t limit = pos_ < slotBegin_ ? std::min(end_, slotBegin_) : end_;
            // Tested before the end of the text, so a slot at the very end still gets its token.
            // Clearing `slotBegin_` matters for an empty slot: the position does not move, and the
            // same slot would match again without end.
            if (pos_ == slotBegin_) {
                Token t{Tok::Slot, {}, {}, here_};
                advanceTo(slotEnd_);
                slotBegin_ = npos;
                out.push_back(std::move(t));
                continue;
            }
            if (pos_ >= limit) break;
            char c = s_[pos_];
            if (c == ' ' || c == '\t') { advance(1); continue; }
            Token t;
            t.location = here_;
            if (c == '\r' || c == '\n') {
                // CR LF is taken as one line end, so it gives one Eol token and raises the line
                // number once.
                std::size_t n = (c == '\r' && pos_ + 1 < limit && s_[pos_ + 1] == '\n') ? 2 : 1;
                pos_ += n;
                ++here_.line;
                here_.column = 1;
                t.kind = Tok::Eol;
            } else if (isDigit(c) || (c == '.' && pos_ + 1 < limit && isDigit(s_[pos_ + 1]))) {
                // A point starts a number when a digit follows, as in `.5`. Otherwise it falls
                // through to the Dot token, which the parser uses for members.
                number(t, limit);
            } else if (c == '&') {
                radix(t, limit);
            } else if (c == '"') {
                string(t, limit);
            } else if (isLetter(c) || c == '_') {
                std::size_t b = pos_;
                while (pos_ < limit && (isLetter(s_[pos_]) || isDigit(s_[pos_]) || s_[pos_] == '_')) {
                    // Names are stored in lower case, so `PRINT` and `print` give the same token
                    // and later stages can compare text directly.
                    t.text.push_back(lower(s_[pos_]));
                    ++pos_;
                }
                here_.column += static_cast<int>(pos_ - b);
                t.kind = Tok::Ident;
            } else {
                // The two tables run in parallel: the index of a character in `kSingles` selects
                // its kind in `kKinds`. For example ',' is at index 8, and `kKinds[8]` is Comma. A
                // new character has to go to the same place in both.
                static constexpr std::string_view kSingles = "+-*/\\^(),.=";
                static constexpr Tok kKinds[] = {Tok::Plus, Tok::Minus, Tok::Star, Tok::Slash,
                                                 Tok::Backslash, Tok::Caret, Tok::LParen,
                                                 Tok::RParen, Tok::Comma, Tok::Dot, Tok::Equals};
                auto k = kSingles.find(c);
                if (k == std::string_view::npos) invalidCharacter(limit);
                t.kind = kKinds[k];
                t.text = std::string(1, c);
                advance(1);
            }
            out.push_back(std::move(t));
            // Checked as tokens are added, so an oversized source stops early instead of filling
            // memory first. The closing End token is not counted.
            if (out.size() > maxTokens_) throw SourceTooLarge{};
        }
        // The parser relies on this last token: its lookahead stops there instead of running off
        // the list.
        out.push_back(Token{Tok::End, {}, {}, here_});
        return out;
    }

private:
    static constexpr std::size_t npos = std::string_view::npos;

    // Moves n bytes on along one line, a column a character as the text functions count them.
    void advance(std::size_t n) {
        const std::size_t target = pos_ + n;
        const std::string_view upTo = s_.substr(0, target);
        while (pos_ < target) {
            pos_ += fw::charSizeAt(upTo, pos_);
            ++here_.column;
        }
    }

    // Moves over text that is not tokenised here (the slot), keeping lines and columns right.
    void advanceTo(std::size_t target) {
        while (pos_ < target) {
            char c = s_[pos_];
            if (c == '\r' || c == '\n') {
                pos_ += (c == '\r' && pos_ + 1 < target && s_[pos_ + 1] == '\n') ? 2 : 1;
                ++here_.line;
                here_.column = 1;
            } else {
                advance(fw::charSizeAt(s_.substr(0, target), pos_));
            }
        }
    }

    [[noreturn]] void invalidCharacter(std::size_t limit) {
        const std::size_t n = fw::charSizeAt(s_.substr(0, limit), pos_);
        fail(here_, Errors::Syntax, {{"token", std::string(s_.substr(pos_, n))}});
    }

    // A decimal literal is the number Val reads at this digit (or point and digit): its
    // exponent counts only when a digit follows, so "2e" stays 2 followed by the name e.
    void number(Token& t, std::size_t limit) {
        const std::string_view rest = s_.substr(pos_, limit - pos_);
        const fw::NumberText n = fw::scanNumber(rest);
        const std::string_view text = rest.substr(0, n.end);
        pos_ += n.end;
        here_.column += static_cast<int>(n.end);
        t.kind = Tok::Number;
        t.text = std::string(text);
        if (!n.point && !n.exponent) {
            std::int64_t v = 0;
            if (std::from_chars(text.data(), text.data() + text.size(), v).ec == std::errc()) {
                t.literal = v;
                return;
            }
            // Beyond the Integer range: the literal is a Double.
        }
        t.literal = fw::numberValue(rest, n);
    }

    void radix(Token& t, std::size_t limit) {
        ScriptLocation at = here_;
        int base = 0;
        if (pos_ + 1 < limit) {
            char k = lower(s_[pos_ + 1]);
            // The letter after & picks the base, in either case. Anything else leaves 0, and the
            // error then shows just the &.
            base = k == 'h' ? 16 : k == 'o' ? 8 : k == 'b' ? 2 : 0;
        }
        if (base == 0) fail(at, Errors::Syntax, {{"token", "&"}});
        std::size_t b = pos_;
        pos_ += 2;
        // The digits as Val reads them after the prefix.
        const fw::DigitRun digits = fw::readDigits(s_.substr(pos_, limit - pos_), base);
        // More than 64 bits cannot be an Integer; the token shown ends at the digit that overflowed.
        if (!digits.fits())
            fail(at, Errors::Syntax,
                 {{"token", std::string(s_.substr(b, 2 + digits.overflowAt + 1))}});
        // A prefix with no digit of its base after it, such as `&H` before a space, is an error
        // that shows the prefix.
        if (digits.length == 0) fail(at, Errors::Syntax, {{"token", std::string(s_.substr(b, 2))}});
        pos_ += digits.length;
        // A full pattern wraps to a negative number: &HFFFFFFFFFFFFFFFF is stored as -1.
        const std::uint64_t v = digits.bits;
        here_.column += static_cast<int>(pos_ - b);
        t.kind = Tok::Number;
        t.text = std::string(s_.substr(b, pos_ - b));
        // Sixty-four bits are taken as two's complement, so Hex's output reads back.
        t.literal = static_cast<std::int64_t>(v);
    }

    void string(Token& t, std::size_t limit) {
        // Kept so that a missing end quote is reported at the opening quote, not where the line
        // stops.
        ScriptLocation at = here_;
        std::size_t b = pos_;
        ++pos_;
        std::string value;
        while (true) {
            if (pos_ >= limit || s_[pos_] == '\r' || s_[pos_] == '\n')
                fail(at, Errors::EndQuoteMissing);
            if (s_[pos_] == '"') {
                // Source "a""b" yields a"b. The pair has to be tested before a single quote is
                // taken as the end.
                if (pos_ + 1 < limit && s_[pos_ + 1] == '"') {  // "" is one quote
                    value.push_back('"');
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                break;
            }
            value.push_back(s_[pos_++]);
        }
        std::size_t e = pos_;
        // The loop above moved by bytes without touching the column. Going back and walking the
        // literal again with `advance` counts its characters correctly. `t.text` stays empty, so
        // the parser's syntax errors carry no token text for strings.
        pos_ = b;
        advance(e - b);
        t.kind = Tok::String;
        t.literal = std::move(value);
    }

    std::string_view s_;
    std::size_t pos_;
    std::size_t end_;
    std::size_t maxTokens_;
    // `npos` means no slot is pending. It is larger than any position, so the limit in `run` then
    // comes out as `end_`.
    std::size_t slotBegin_ = npos;
    std::size_t slotEnd_ = npos;
    ScriptLocation here_;
};

}  // namespace

ScriptLocation locationAt(std::string_view source, std::size_t offset) {
    ScriptLocation loc{1, 1};
    const std::string_view before = source.substr(0, std::min(offset, source.size()));
    for (std::size_t i = 0; i < before.size();) {
        const char c = before[i];
        if (c == '\r' || c == '\n') {
            i += (c == '\r' && i + 1 < before.size() && before[i + 1] == '\n') ? 2 : 1;
            ++loc.line;
            loc.column = 1;
        } else {
            i += fw::charSizeAt(before, i);
            ++loc.column;
        }
    }
    return loc;
}

std::vector<Token> lex(std::string_view source, std::size_t begin, std::size_t end,
                       std::optional<ExpressionSlot> slot, std::size_t maxTokens) {
    // After both clamps begin <= end <= size holds, which lets `Lexer` index the text without
    // further checks.
    end = std::min(end, source.size());
    begin = std::min(begin, end);
    return Lexer(source, begin, end, slot, maxTokens).run();
}

}  // namespace fw::script::detail
