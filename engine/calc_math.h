#pragma once
// The arithmetic of the calculator page, free of any window state: the evaluation table of
// the operator and function-key strings, the integer rows and the formula evaluator.

#include <optional>
#include <string>
#include <string_view>

namespace kestrin::engine {

inline constexpr double kPi = 3.141592653589793;
inline constexpr double kE = 2.718281828459045;

enum class AngleMode { Degrees, Radians };

// The angle-mode label's two texts: the label is where the mode lives.
inline constexpr const char* kDegreesText = "( 度 )";
inline constexpr const char* kRadiansText = "( ラジアン )";

// How an entry or result shows on the display: "0." for an empty text, a whole number with a
// point appended, any other text (one with a point, an exponent form, an infinity or NaN) as it
// stands.
std::string displayText(const std::string& s);

// Applies the operator or function-key string to x (the accumulator) and y (the second
// operand). Trigonometric keys take their angle in the angle mode; inverse trigonometric keys
// give their angle in it. nullopt when the string names no row (the accumulator stays).
std::optional<double> evaluate(std::string_view op, double x, double y, AngleMode mode);

// Integer quotient and remainder of the operands truncated toward zero to 64 bits; the
// remainder has the sign of the dividend. NaN for a zero divisor, for an infinity or NaN, and
// for an operand outside the 64-bit range.
double integerQuotient(double x, double y);
double integerRemainder(double x, double y);

// The cube root of x correctly rounded: the double nearest the true root, for every double
// (the sign kept, -0 included; infinities and NaN give themselves).
double cubeRoot(double x);

// n! of x truncated toward zero, in double: 170! is the last finite value, beyond is
// infinity; a negative argument or NaN gives NaN.
double factorial(double x);

// Evaluates a formula as typed on the calculator page: + - (lowest), * / \ % , ^ (highest;
// all left-associative), unary minus binding looser than ^, parentheses, numbers with at most
// one point, and the other numbers Str writes ("1e+16", "1.5e-7", "INF", "NAN"); "×", "÷" and
// "¥" read as "*", "/" and "\"; blanks are ignored. nullopt for a malformed formula.
std::optional<double> evaluateFormula(std::string_view formula);

}  // namespace kestrin::engine
