#include "engine/calc_math.h"

#include "framework/text/text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace kestrin::engine {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kTwo63 = 9223372036854775808.0;  // the one quotient beyond int64

double toDegrees(double radians) { return radians * 180.0 / kPi; }
double toRadians(double degrees) { return degrees * kPi / 180.0; }

}  // namespace

std::string displayText(const std::string& s) {
    if (s.empty()) return "0.";
    // Only a whole number gets the point: an infinity, NaN or an exponent form stands as it is,
    // since "INF." or "1e+16." would read as a malformed number.
    return s.find_first_not_of("-0123456789") == std::string::npos ? s + "." : s;
}

double integerQuotient(double x, double y) {
    auto a = fw::toInt64(x), b = fw::toInt64(y);
    if (!a || !b || *b == 0) return kNaN;
    // The quotient here would be 2^63, one more than int64 can hold, and the signed division would
    // be undefined, so this test must precede it.
    if (*a == std::numeric_limits<std::int64_t>::min() && *b == -1) return kTwo63;
    // Integer division drops the fraction toward zero: -7 and 2 give -3, not -4.
    return static_cast<double>(*a / *b);
}

double integerRemainder(double x, double y) {
    auto a = fw::toInt64(x), b = fw::toInt64(y);
    if (!a || !b || *b == 0) return kNaN;
    if (*b == -1) return 0.0;  // also keeps INT64_MIN % -1 defined
    return static_cast<double>(*a % *b);
}

namespace {

// A natural number of three 64-bit words, the low one first: room for the cube of a 55-bit
// number, which is what tells the rounding of a cube root.
using Wide = std::array<std::uint64_t, 3>;

Wide times(const Wide& a, std::uint64_t b) {
    Wide product{};
    unsigned __int128 carry = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const unsigned __int128 p = static_cast<unsigned __int128>(a[i]) * b + carry;
        product[i] = static_cast<std::uint64_t>(p);
        carry = p >> 64;
    }
    return product;
}

bool below(const Wide& a, const Wide& b) {
    return std::lexicographical_compare(a.rbegin(), a.rend(), b.rbegin(), b.rend());
}

Wide cube(std::uint64_t n) { return times(times(Wide{n, 0, 0}, n), n); }

}  // namespace

// std::cbrt may be one ulp off, so its answer is only the first guess. With |x| = f * 2^(3k) and
// f in [1, 8), the root of f lies in [1, 2], where the doubles are C / 2^52 for whole C; the
// nearest one is the C whose neighbouring midpoints (2C - 1) / 2^53 and (2C + 1) / 2^53 have
// cubes on either side of f, which whole numbers decide exactly: f * 2^159 against (2C ± 1)^3.
// No root is a midpoint, and no root is subnormal, so scaling back by 2^k is exact.
double cubeRoot(double x) {
    if (x == 0 || !std::isfinite(x)) return x;
    int exponent = 0;
    const double half = std::frexp(std::fabs(x), &exponent);              // in [0.5, 1)
    const int k = (exponent - 1 >= 0 ? exponent - 1 : exponent - 3) / 3;  // rounded down
    const double f = std::ldexp(half, exponent - 3 * k);                  // in [1, 8)

    const auto scaledF = static_cast<std::uint64_t>(std::ldexp(f, 52));  // below 2^55
    const Wide target{0, scaledF << 43, scaledF >> 21};                  // f * 2^159
    constexpr std::uint64_t kOne = std::uint64_t{1} << 52;
    auto c = static_cast<std::uint64_t>(std::ldexp(std::cbrt(f), 52));
    while (c > kOne && below(target, cube(2 * c - 1))) --c;
    while (below(cube(2 * c + 1), target)) ++c;
    const double root = std::ldexp(static_cast<double>(c), k - 52);
    return x < 0 ? -root : root;
}

double factorial(double x) {
    // NaN needs its own test because NaN < 0 is false. The sign is tested before truncation, so
    // -0.5 gives NaN rather than 0! = 1.
    if (std::isnan(x) || x < 0) return kNaN;
    const double n = std::trunc(x);
    // Also catches infinity, so the cast to int below only sees 0 to 170.
    if (n > 170) return std::numeric_limits<double>::infinity();
    // The wider accumulator keeps the rounding of 170 products below the last bit of a double.
    long double p = 1.0L;
    for (int i = 2; i <= static_cast<int>(n); ++i) p *= i;
    return static_cast<double>(p);
}

std::optional<double> evaluate(std::string_view op, double x, double y, AngleMode mode) {
    const bool degrees = mode == AngleMode::Degrees;
    // Angles in: the trigonometric keys convert their argument from degrees.
    const double r = degrees ? toRadians(x) : x;
    auto angleOut = [degrees](double radians) { return degrees ? toDegrees(radians) : radians; };

    if (op == "+") return y + x;
    if (op == "-") return x - y;
    if (op == "÷") return x / y;
    if (op == "×") return y * x;
    if (op.empty()) return y;
    if (op == "X2") return x * x;
    if (op == "X3") return (x * x) * x;
    if (op == "XY") return std::pow(x, y);
    if (op == "1/X") return 1.0 / x;
    if (op == "√X") return std::sqrt(x);
    if (op == "3√X") return cubeRoot(x);
    if (op == "y√X") return std::pow(x, 1.0 / y);
    if (op == "LogeX") return std::log(x);
    if (op == "Log2X") return std::log2(x);
    if (op == "Log10X") return std::log10(x);
    if (op == "LogyX") return std::log(x) / std::log(y);
    if (op == "eX") return std::exp(x);
    if (op == "X!") return factorial(x);
    if (op == "XmodY") return integerRemainder(x, y);
    if (op == "X\\Y") return integerQuotient(x, y);
    if (op == "SinX") return std::sin(r);
    if (op == "CosX") return std::cos(r);
    if (op == "TanX") return std::tan(r);
    if (op == "Sin-1X") return angleOut(std::asin(x));
    if (op == "Cos-1X") return angleOut(std::acos(x));
    if (op == "Tan-1X") return angleOut(std::atan(x));
    if (op == "SinhX") return std::sinh(x);
    if (op == "CoshX") return std::cosh(x);
    if (op == "TanhX") return std::tanh(x);
    if (op == "Sih-1X") return std::asinh(x);
    if (op == "Coh-1X") return std::acosh(x);
    if (op == "Tah-1X") return std::atanh(x);
    return std::nullopt;
}

namespace {

// Recursive descent over the formula's tokens. Depth is bounded so that a formula of
// thousands of parentheses fails cleanly instead of exhausting the stack.
class FormulaParser {
public:
    explicit FormulaParser(std::string text) : s_(std::move(text)) {}

    std::optional<double> run() {
        auto v = expr();
        // Text left over after a complete expression, as in "2)" or "2(3)", makes the whole
        // formula malformed.
        if (!v || pos_ != s_.size()) return std::nullopt;
        return v;
    }

private:
    static constexpr int kMaxDepth = 200;

    bool peek(char c) const { return pos_ < s_.size() && s_[pos_] == c; }

    std::optional<double> expr() {
        auto left = term();
        // Looping instead of recursing on the right groups from the left: 8-3-2 is (8-3)-2 = 3.
        while (left && (peek('+') || peek('-'))) {
            char op = s_[pos_++];
            auto right = term();
            if (!right) return std::nullopt;
            left = op == '+' ? *left + *right : *left - *right;
        }
        return left;
    }

    std::optional<double> term() {
        auto left = unary();
        while (left && (peek('*') || peek('/') || peek('\\') || peek('%'))) {
            char op = s_[pos_++];
            auto right = unary();
            if (!right) return std::nullopt;
            switch (op) {
                case '*': left = *left * *right; break;
                case '/': left = *left / *right; break;
                case '\\': left = integerQuotient(*left, *right); break;
                default: left = integerRemainder(*left, *right); break;
            }
        }
        return left;
    }

    // A sign binds looser than the power: -2^2 is -(2^2).
    std::optional<double> unary() {
        if (peek('-')) {
            // Signs and parentheses share one depth count. The early return leaves it raised,
            // which does no harm because nullopt ends the whole parse.
            if (++depth_ > kMaxDepth) return std::nullopt;
            ++pos_;
            auto v = unary();
            --depth_;
            if (!v) return std::nullopt;
            return -*v;
        }
        return power();
    }

    // Left-associative like every other operator: 2^3^2 is (2^3)^2. The exponent may carry
    // its own sign (2^-1).
    std::optional<double> power() {
        auto base = primary();
        while (base && peek('^')) {
            ++pos_;
            // Reads a sign and one operand but no further "^", which stays for this loop: 2^-1^2
            // is (2^-1)^2 = 0.25. Calling unary() here would take in 1^2 first and give 0.5.
            auto exponent = signedPrimary();
            if (!exponent) return std::nullopt;
            base = std::pow(*base, *exponent);
        }
        return base;
    }

    std::optional<double> signedPrimary() {
        if (peek('-')) {
            if (++depth_ > kMaxDepth) return std::nullopt;
            ++pos_;
            auto v = signedPrimary();
            --depth_;
            if (!v) return std::nullopt;
            return -*v;
        }
        return primary();
    }

    std::optional<double> primary() {
        if (peek('(')) {
            if (++depth_ > kMaxDepth) return std::nullopt;
            ++pos_;
            // Restarts at the lowest precedence, so a full expression may stand inside the
            // parentheses; it stops at the first character it can't use, which must be ")".
            auto v = expr();
            --depth_;
            if (!v || !peek(')')) return std::nullopt;
            ++pos_;
            return v;
        }
        return number();
    }

    bool digitAt(std::size_t i) const { return i < s_.size() && s_[i] >= '0' && s_[i] <= '9'; }

    // Digits with at most one point, as typed; and what MR puts in as Str writes it: an
    // exponent ("1e+16", "1.5e-7"), "INF" and "NAN" (a sign before them is the unary minus).
    std::optional<double> number() {
        for (std::string_view word : {std::string_view("INF"), std::string_view("NAN")}) {
            if (s_.compare(pos_, word.size(), word) != 0) continue;
            pos_ += word.size();
            return fw::Val(word);
        }
        std::size_t start = pos_;
        int points = 0;
        while (digitAt(pos_) || peek('.')) {
            if (s_[pos_] == '.') ++points;
            ++pos_;
        }
        std::string_view digits(s_.data() + start, pos_ - start);
        if (digits.empty() || points > 1 || digits == ".") return std::nullopt;
        if (peek('e') && pos_ + 1 < s_.size() && (s_[pos_ + 1] == '+' || s_[pos_ + 1] == '-') &&
            digitAt(pos_ + 2)) {
            pos_ += 2;
            while (digitAt(pos_)) ++pos_;
        }
        return fw::Val(std::string_view(s_.data() + start, pos_ - start));
    }

    std::string s_;
    // Only moves forward: one character is enough to choose each branch, so nothing is read twice.
    std::size_t pos_ = 0;
    int depth_ = 0;
};

}  // namespace

std::optional<double> evaluateFormula(std::string_view formula) {
    // These replacements must come before parsing, since the parser compares single chars and the
    // typed symbols take several bytes in UTF-8.
    std::string text = fw::ReplaceAll(formula, "×", "*");
    text = fw::ReplaceAll(text, "÷", "/");
    text = fw::ReplaceAll(text, "¥", "\\");
    // Blanks go even between digits, so "1 2" is read as 12.
    text = fw::ReplaceAll(text, " ", "");
    return FormulaParser(std::move(text)).run();
}

}  // namespace kestrin::engine
