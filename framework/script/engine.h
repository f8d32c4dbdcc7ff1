#pragma once
// The framework's embedded script engine: a small statically typed BASIC-like language.
// Run compiles the whole source first; only a source that compiles is executed. Every outcome
// is reported through the event callbacks, synchronously, before Run returns.
// Pure C++: no Qt, no global state; one Engine may be reused for any number of runs.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace fw::script {

// Where a compile error lies: 1-based line and column (columns count characters).
struct ScriptLocation {
    int line = 0;
    int column = 0;
};

struct RuntimeException {
    std::string message;
};

// The compiler error numbers that this engine reports.
enum class Errors : int {
    Syntax = 1,                  // the tokens do not form a statement or expression
    TypeMismatch = 2,            // an operator or a condition got operands of the wrong type
    ParserStackOverflow = 5,     // nesting deeper than Limits::maxNesting / maxTreeDepth
    TooManyParameters = 6,
    NotEnoughParameters = 7,
    IncompatibleParameters = 9,  // a function argument of the wrong type
    IncompatibleAssignment = 10,
    UndefinedIdentifier = 11,
    NotAFunction = 15,           // arguments given to a constant or variable
    DuplicateIdentifier = 22,
    UnknownType = 63,
    EndQuoteMissing = 68,
    IfWithoutCondition = 72,
    ThenExpected = 86,
    NotConstant = 88,
    IfWithoutEndIf = 95,
    TooFewParentheses = 101,
    TooManyParentheses = 102,
    NoBlockHere = 104,           // Else or End If without an If; extra info "%1", "%2"
    ConstantAssignment = 115,
};

// What one run may use. Exceeding a limit at run time raises RuntimeError, and so does a source
// that is too long to compile; nesting beyond the parser's limits is the compile error
// ParserStackOverflow. Every string a run makes, and every copy of one (reading a variable or a
// literal, passing it on), is charged against the byte budgets. The defaults suit any one-line
// expression; the bounds exist so that no source can hang or exhaust the program.
struct Limits {
    std::int64_t maxSteps = 1'000'000;          // evaluated nodes, executed statements, and
                                                // one for each 64 string bytes walked
    std::size_t maxSourceBytes = 1u << 20;      // the longest source that is compiled at all
    std::size_t maxTokens = 250'000;            // and the most tokens (the slot counted apart)
    std::size_t maxStringBytes = 1u << 20;      // the longest string a run may build
    std::size_t maxTotalBytes = 16u << 20;      // all string bytes a run makes or copies
    int maxNesting = 256;                       // parentheses, calls and signs inside each other
    int maxTreeDepth = 1024;                    // depth of an expression tree; operators of
                                                // one precedence level side by side count once
};

// A byte range of the source that must hold exactly one expression. The compiler parses it on
// its own and splices the result in as one operand, so text there can never add statements,
// end a block or hide the rest of its line.
struct ExpressionSlot {
    std::size_t offset = 0;
    std::size_t length = 0;
};

class Engine {
public:
    std::string source;
    std::optional<ExpressionSlot> expressionSlot;
    Limits limits;

    // Events, raised synchronously during Run; an unset one is skipped. The language has no
    // statement that asks for input, so Input is never raised. Without Random, Rnd draws from
    // a generator of the engine's own.
    std::function<void(const std::string& text)> Print;
    std::function<std::string(const std::string& prompt)> Input;
    std::function<bool(const ScriptLocation& location, int errorNumber,
                       const std::map<std::string, std::string>& extra)>
        CompilerError;
    std::function<void(const RuntimeException& error)> RuntimeError;
    std::function<double()> Random;  // [0, 1), the source of Rnd

    // Compiles the source; raises CompilerError for the first error and stops, or runs it.
    void Run();
};

}  // namespace fw::script
