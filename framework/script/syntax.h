#pragma once
// Internals of the script engine shared by its stages: tokens, the syntax tree, static types,
// run-time values and the compile-error exception. Not part of the public interface.

#include "framework/script/engine.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace fw::script::detail {

// A compile error on its way out of the lexer, parser or checker.
struct CompileFailure {
    ScriptLocation location;
    Errors number;
    std::map<std::string, std::string> extra;
};

[[noreturn]] void fail(ScriptLocation at, Errors number, std::map<std::string, std::string> extra = {});

// ---- Values ----------------------------------------------------------------------------------

enum class Type { Integer, Double, String, Boolean, Variant };

// A run-time value always has a concrete kind; Variant is only a static type.
using Value = std::variant<std::int64_t, double, std::string, bool>;

inline bool isNumber(const Value& v) {
    return std::holds_alternative<std::int64_t>(v) || std::holds_alternative<double>(v);
}

// ---- Tokens ----------------------------------------------------------------------------------

enum class Tok {
    Number, String, Ident,
    Plus, Minus, Star, Slash, Backslash, Caret,
    LParen, RParen, Comma, Dot, Equals,
    Slot,   // the pre-parsed expression of the source's expression slot
    Eol, End,
};

struct Token {
    Tok kind = Tok::End;
    std::string text;   // identifiers in lower case (names are case-insensitive)
    Value literal;      // Number and String
    ScriptLocation location;
};

// Thrown by lex() past maxTokens: the syntax tree of such a source would outgrow the budget.
struct SourceTooLarge {};

// Tokens of source[begin, end). A slot inside that range becomes one Tok::Slot token; no token
// reaches into or out of it. Ends with Tok::End.
std::vector<Token> lex(std::string_view source, std::size_t begin, std::size_t end,
                       std::optional<ExpressionSlot> slot, std::size_t maxTokens = SIZE_MAX);

ScriptLocation locationAt(std::string_view source, std::size_t offset);

// ---- Syntax tree -----------------------------------------------------------------------------

// An operator of a chain, with the place of its token.
struct Operator {
    char op = 0;  // + - * / \ ^ and 'm' for Mod
    ScriptLocation location;
};

// A chain holds the operands of one precedence level side by side, however many there are:
// kids[0] ops[0] kids[1] ops[1] kids[2] ..., applied left to right. A long sum is therefore one
// wide node, not a tree as deep as it is long, and every pass over the tree walks it in a loop.
struct Node {
    enum class Kind { Literal, Name, Call, Member, Unary, Chain };
    Kind kind = Kind::Literal;
    ScriptLocation location;
    std::string name;   // Name, Call, Member (lower case)
    char op = 0;        // Unary: '-' '+'
    std::vector<Operator> ops;  // Chain: one fewer than its operands
    Value literal;
    std::vector<std::unique_ptr<Node>> kids;  // operands, arguments, or the member's object
    int depth = 1;

    // Filled in by the checker.
    Type type = Type::Variant;
    int symbol = -1;    // Name: index of the variable or constant
    int builtin = -1;   // Name or Call: the function
};
using NodePtr = std::unique_ptr<Node>;

struct Stmt {
    enum class Kind { Const, Dim, Assign, If, Print };
    Kind kind = Kind::Print;
    ScriptLocation location;
    std::string name;
    std::string typeName;
    ScriptLocation typeLocation;
    NodePtr expr;  // value, initial value (may be null for Dim), condition or printed text
    std::vector<Stmt> thenBlock, elseBlock;

    // Filled in by the checker.
    int symbol = -1;
    Type type = Type::Variant;
};

struct Program {
    std::vector<Stmt> statements;
    std::vector<Type> symbolTypes;  // one per variable or constant
};

// Parses the slot's tokens as exactly one expression.
NodePtr parseExpression(const std::vector<Token>& tokens, const Limits& limits);
// Parses the program; a Tok::Slot token stands for `slotExpr`.
std::vector<Stmt> parseProgram(const std::vector<Token>& tokens, NodePtr slotExpr,
                               const Limits& limits);
// Resolves names and types; fills in the checker's fields.
Program check(std::vector<Stmt> statements);

// ---- Functions -------------------------------------------------------------------------------

// The functions, in the order of builtins().
enum class Fn {
    Hex, Oct, Bin, Abs, Val, CDbl, Min, Max, Round, Ceil, Floor, Exp, Sqrt, Pow, Log,
    Sin, Cos, Tan, Len, ASin, ACos, ATan, ATan2, Asc, Chr, Format, Mid, Rnd, Str,
};

struct Builtin {
    std::string_view name;  // lower case
    int minArgs;
    int maxArgs;            // -1: any number from minArgs on
};
const std::vector<Builtin>& builtins();
int findBuiltin(std::string_view lowerName);  // -1 when there is none

}  // namespace fw::script::detail
