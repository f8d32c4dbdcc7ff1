// Pattern formatting of doubles: a small engine for "#", "0", ",", "." and literal characters.

#include "framework/text/text.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace fw {

namespace {

struct NumberForm {
    int minInt = 0;       // forced integer digits ("0" places from the first "0" on)
    bool anyInt = false;  // the pattern has an integer placeholder
    bool grouping = false;
    int maxFrac = 0;
    int minFrac = 0;      // fraction places up to the last "0"
};

enum class Piece { Literal, Number, SignPlus, SignMinus };

struct Token {
    Piece piece;
    std::string text;  // for literals
};

struct Pattern {
    std::vector<Token> tokens;
    NumberForm number;
    bool hasNumber = false;
    bool hasSign = false;
};

bool isPlaceholder(char c) { return c == '#' || c == '0'; }

// The number part is the first run of "#", "0", "," and "."; a "," or "." joins it only where a
// placeholder (or, for ",", another ",") follows, so "#." keeps its point as a literal.
Pattern parse(std::string_view p) {
    Pattern out;
    auto literal = [&](std::string_view text) {
        if (out.tokens.empty() || out.tokens.back().piece != Piece::Literal)
            out.tokens.push_back({Piece::Literal, {}});
        out.tokens.back().text += text;
    };
    bool inNumber = false, afterPoint = false, numberDone = false;
    int intPlaces = 0, firstZero = -1, fracPlaces = 0;
    auto endNumber = [&] {
        if (inNumber) numberDone = true;
        inNumber = false;
    };
    auto startNumber = [&] {
        inNumber = true;
        out.hasNumber = true;
        out.tokens.push_back({Piece::Number, {}});
    };
    for (std::size_t i = 0; i < p.size(); ++i) {
        const char c = p[i];
        const char next = i + 1 < p.size() ? p[i + 1] : '\0';
        if (c == '\\') {
            endNumber();
            if (i + 1 < p.size()) literal(p.substr(++i, 1));
            else literal("\\");
            continue;
        }
        if (!numberDone) {
            if (isPlaceholder(c)) {
                if (!inNumber) startNumber();
                if (afterPoint) {
                    ++fracPlaces;
                    if (c == '0') out.number.minFrac = fracPlaces;
                } else {
                    if (c == '0' && firstZero < 0) firstZero = intPlaces;
                    ++intPlaces;
                }
                continue;
            }
            if (c == ',' && !afterPoint && (isPlaceholder(next) || next == ',')) {
                if (!inNumber) startNumber();
                out.number.grouping = true;
                continue;
            }
            if (c == '.' && !afterPoint && isPlaceholder(next)) {
                if (!inNumber) startNumber();
                afterPoint = true;
                continue;
            }
        }
        endNumber();
        if (c == '+') {
            out.tokens.push_back({Piece::SignPlus, {}});
            out.hasSign = true;
        } else if (c == '-') {
            out.tokens.push_back({Piece::SignMinus, {}});
            out.hasSign = true;
        } else {
            literal(p.substr(i, 1));
        }
    }
    out.number.anyInt = intPlaces > 0;
    out.number.minInt = firstZero < 0 ? 0 : intPlaces - firstZero;
    out.number.maxFrac = fracPlaces;
    return out;
}

// Exact decimal text of |v| with `places` fraction digits, rounded half away from zero.
std::string roundedDigits(double a, int places) {
    // |v| = m * 2^e with m odd; its exact expansion has -e fraction digits, the last a 5. So it
    // lies exactly halfway at `places` digits only when it has places + 1 of them.
    int e2 = 0;
    const double f = std::frexp(a, &e2);
    auto m = static_cast<std::uint64_t>(std::ldexp(f, 53));
    e2 -= 53;
    while (m != 0 && (m & 1u) == 0) {
        m >>= 1;
        ++e2;
    }
    const bool tie = m != 0 && e2 < 0 && -e2 == places + 1;

    const int precision = tie ? places + 1 : places;
    std::string buf(static_cast<std::size_t>(precision) + 330, '\0');
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), a, std::chars_format::fixed,
                                   precision);
    buf.resize(static_cast<std::size_t>(res.ptr - buf.data()));
    if (!tie) return buf;

    buf.pop_back();  // the final 5, then carry one unit into the last kept digit
    if (!buf.empty() && buf.back() == '.') buf.pop_back();
    std::size_t k = buf.size();
    while (k > 0) {
        --k;
        if (buf[k] == '.') continue;
        if (buf[k] == '9') {
            buf[k] = '0';
            continue;
        }
        ++buf[k];
        return buf;
    }
    buf.insert(buf.begin(), '1');
    return buf;
}

std::string formatNumber(double a, const NumberForm& form, bool& isZero) {
    const std::string text = roundedDigits(a, form.maxFrac);
    const std::size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string frac = point == std::string::npos ? std::string() : text.substr(point + 1);

    std::size_t lead = 0;
    while (lead < whole.size() && whole[lead] == '0') ++lead;
    whole.erase(0, lead);
    isZero = whole.empty() && frac.find_first_not_of('0') == std::string::npos;

    while (static_cast<int>(frac.size()) > form.minFrac && !frac.empty() && frac.back() == '0')
        frac.pop_back();
    if (static_cast<int>(whole.size()) < form.minInt)
        whole.insert(0, static_cast<std::size_t>(form.minInt) - whole.size(), '0');
    // "#" writes at least one digit, and a number is never shown without any digit.
    if (whole.empty() && (form.anyInt || frac.empty())) whole.push_back('0');

    if (form.grouping && whole.size() > 3) {
        std::string grouped;
        grouped.reserve(whole.size() + whole.size() / 3);
        for (std::size_t k = 0; k < whole.size(); ++k) {
            if (k != 0 && (whole.size() - k) % 3 == 0) grouped += ',';
            grouped += whole[k];
        }
        whole = std::move(grouped);
    }
    if (!frac.empty()) return whole + "." + frac;
    return whole;
}

}  // namespace

std::string Format(double v, std::string_view pattern) {
    if (pattern.empty() || !std::isfinite(v)) return Str(v);
    const Pattern p = parse(pattern);

    bool isZero = true;
    const std::string number = p.hasNumber ? formatNumber(std::fabs(v), p.number, isZero) : "";
    const bool negative = std::signbit(v) && !isZero && p.hasNumber;

    std::string out;
    if (negative && !p.hasSign) out += '-';
    for (const Token& t : p.tokens) {
        switch (t.piece) {
            case Piece::Literal: out += t.text; break;
            case Piece::Number: out += number; break;
            case Piece::SignPlus: out += negative ? '-' : '+'; break;
            case Piece::SignMinus:
                if (negative) out += '-';
                break;
        }
    }
    return out;
}

}  // namespace fw
