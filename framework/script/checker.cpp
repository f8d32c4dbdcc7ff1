// Name resolution and static types. Types are known at compile time except for Variant, whose
// value is checked when the script runs.

#include "framework/script/syntax.h"

#include <algorithm>

namespace fw::script::detail {

// Annotates the parsed statements in place with symbol numbers, function numbers and static types,
// and wraps them in a Program. check hands them to a fresh Checker, which walks them once in
// source order, so a variable or constant must be declared before its first use. Expressions are
// typed from the operands upward, and function calls are measured against the table below.
// Declarations go into one symbol map and a parallel list of types, whose positions the tree
// refers to. The first broken rule ends the walk through fail; the code after such calls relies on
// it not returning.
const std::vector<Builtin>& builtins() {
    // The order is the builtin's number, which the evaluator switches on.
    static const std::vector<Builtin> table{
        {"hex", 1, 1},   {"oct", 1, 1},   {"bin", 1, 1},   {"abs", 1, 1},  {"val", 1, 1},
        {"cdbl", 1, 1},  {"min", 2, -1},  {"max", 2, -1},  {"round", 1, 1}, {"ceil", 1, 1},
        {"floor", 1, 1}, {"exp", 1, 1},   {"sqrt", 1, 1},  {"pow", 2, 2},  {"log", 1, 1},
        {"sin", 1, 1},   {"cos", 1, 1},   {"tan", 1, 1},   {"len", 1, 1},  {"asin", 1, 1},
        {"acos", 1, 1},  {"atan", 1, 1},  {"atan2", 2, 2}, {"asc", 1, 1},  {"chr", 1, 1},
        {"format", 2, 2}, {"mid", 2, 3},  {"rnd", 0, 0},   {"str", 1, 1},
    };
    return table;
}

// Matches exactly against lower-case names, so the caller must pass the name already lowered. The
// result is the table position, 0 for "hex" and 1 for "oct", or -1 when there is no such function.
int findBuiltin(std::string_view lowerName) {
    const auto& t = builtins();
    for (std::size_t i = 0; i < t.size(); ++i)
        if (t[i].name == lowerName) return static_cast<int>(i);
    return -1;
}

namespace {

// Variant passes both this test and stringy, so checks built on them let it through; Boolean
// passes neither.
bool numeric(Type t) { return t == Type::Integer || t == Type::Double || t == Type::Variant; }
bool stringy(Type t) { return t == Type::String || t == Type::Variant; }

// The cases follow the order of the alternatives in Value; reordering those would silently mistype
// literals.
Type literalType(const Value& v) {
    switch (v.index()) {
    case 0: return Type::Integer;
    case 1: return Type::Double;
    case 2: return Type::String;
    default: return Type::Boolean;
    }
}

// Whether a value of static type `from` may be stored in a variable of type `to`.
bool assignable(Type to, Type from) {
    if (to == Type::Variant || from == Type::Variant) return true;
    switch (to) {
    case Type::Integer:
    // Integer and Double accept each other, so a Double may go into an Integer variable.
    case Type::Double: return from == Type::Integer || from == Type::Double;
    default: return to == from;
    }
}

struct Symbol {
    int index;
    bool constant;
};

class Checker {
public:
    Program run(std::vector<Stmt> statements) {
        Program p;
        block(statements);
        // The walk has filled in the nodes by now, so the move carries the annotations along.
        // types_ is given away next while symbols_ stays, so a Checker serves one run only.
        p.statements = std::move(statements);
        p.symbolTypes = std::move(types_);
        return p;
    }

private:
    void block(std::vector<Stmt>& statements) {
        for (Stmt& s : statements) statement(s);
    }

    int declare(const Stmt& s, Type type, bool constant) {
        // One map serves the whole source: a name declared inside an If block stays known after
        // it, and declaring it in both branches is a duplicate.
        if (symbols_.count(s.name))
            fail(s.location, Errors::DuplicateIdentifier, {{"name", s.name}});
        int index = static_cast<int>(types_.size());
        types_.push_back(type);
        symbols_[s.name] = Symbol{index, constant};
        return index;
    }

    static Type typeNamed(const Stmt& s) {
        static const std::map<std::string, Type, std::less<>> kTypes{
            {"string", Type::String}, {"integer", Type::Integer}, {"double", Type::Double},
            {"boolean", Type::Boolean}, {"variant", Type::Variant}};
        auto it = kTypes.find(s.typeName);
        if (it == kTypes.end()) fail(s.typeLocation, Errors::UnknownType, {{"name", s.typeName}});
        return it->second;
    }

    void statement(Stmt& s) {
        switch (s.kind) {
        case Stmt::Kind::Const: {
            Type t = expr(*s.expr);
            // Must follow expr, which fills in the symbol numbers that constantExpr reads.
            if (!constantExpr(*s.expr)) fail(s.expr->location, Errors::NotConstant);
            s.type = t;
            s.symbol = declare(s, t, true);
            break;
        }
        case Stmt::Kind::Dim: {
            Type t = typeNamed(s);
            // The initial value is checked before the name exists: it cannot refer to itself.
            if (s.expr && !assignable(t, expr(*s.expr)))
                fail(s.expr->location, Errors::IncompatibleAssignment);
            s.type = t;
            s.symbol = declare(s, t, false);
            break;
        }
        case Stmt::Kind::Assign: {
            auto it = symbols_.find(s.name);
            if (it == symbols_.end())
                fail(s.location, Errors::UndefinedIdentifier, {{"name", s.name}});
            if (it->second.constant) fail(s.location, Errors::ConstantAssignment);
            s.symbol = it->second.index;
            // The statement keeps the target's declared type, not that of the assigned expression.
            s.type = types_[static_cast<std::size_t>(s.symbol)];
            if (!assignable(s.type, expr(*s.expr)))
                fail(s.expr->location, Errors::IncompatibleAssignment);
            break;
        }
        case Stmt::Kind::If: {
            Type c = expr(*s.expr);
            if (c != Type::Boolean && c != Type::Variant) fail(s.expr->location, Errors::TypeMismatch);
            block(s.thenBlock);
            block(s.elseBlock);
            break;
        }
        case Stmt::Kind::Print:
            expr(*s.expr);
            break;
        }
    }

    bool constantExpr(const Node& n) const {
        switch (n.kind) {
        case Node::Kind::Literal: return true;
        case Node::Kind::Name:
            return n.symbol >= 0 && isConstant(n.symbol);
        case Node::Kind::Unary:
        case Node::Kind::Chain:
            return std::all_of(n.kids.begin(), n.kids.end(),
                               [this](const NodePtr& k) { return constantExpr(*k); });
        // Calls and member reads end here, so a Const set to Abs(1) is refused although the
        // argument is a literal.
        default: return false;
        }
    }
    bool isConstant(int index) const {
        for (const auto& [name, sym] : symbols_)
            if (sym.index == index) return sym.constant;
        return false;
    }

    Type expr(Node& n) {
        n.type = exprType(n);
        return n.type;
    }

    Type exprType(Node& n) {
        switch (n.kind) {
        case Node::Kind::Literal: return literalType(n.literal);
        case Node::Kind::Name: {
            // Symbols are looked up before functions, so a variable called len hides the function;
            // a later len("ab") then fails as NotAFunction.
            auto it = symbols_.find(n.name);
            if (it != symbols_.end()) {
                n.symbol = it->second.index;
                return types_[static_cast<std::size_t>(n.symbol)];
            }
            n.builtin = findBuiltin(n.name);
            if (n.builtin < 0) fail(n.location, Errors::UndefinedIdentifier, {{"name", n.name}});
            return call(n);  // a function named without parentheses takes no arguments
        }
        case Node::Kind::Call: {
            if (symbols_.count(n.name)) fail(n.location, Errors::NotAFunction, {{"name", n.name}});
            n.builtin = findBuiltin(n.name);
            if (n.builtin < 0) fail(n.location, Errors::UndefinedIdentifier, {{"name", n.name}});
            return call(n);
        }
        case Node::Kind::Member: {
            Type object = expr(*n.kids[0]);
            // Members exist only on a static Variant; even isnumeric is refused on a String
            // variable.
            if (object != Type::Variant || (n.name != "isnumeric" && n.name != "doublevalue"))
                fail(n.location, Errors::UndefinedIdentifier, {{"name", n.name}});
            return n.name == "isnumeric" ? Type::Boolean : Type::Double;
        }
        case Node::Kind::Unary: {
            Type t = expr(*n.kids[0]);
            if (!numeric(t)) fail(n.location, Errors::TypeMismatch);
            return t;
        }
        case Node::Kind::Chain: {
            // Left to right, as nested operators would be checked.
            Type t = expr(*n.kids[0]);
            // kids holds one entry more than ops, and t carries the type so far. 1 + 2 + 0.5 goes
            // Integer, then Double; "a" + "b" + 1 goes String, then fails at the second operator.
            for (std::size_t i = 0; i < n.ops.size(); ++i)
                t = binary(n.ops[i], t, expr(*n.kids[i + 1]));
            return t;
        }
        }
        return Type::Variant;
    }

    static Type binary(const Operator& o, Type a, Type b) {
        // One side must be a known String. Two Variants fall through to the numeric rules and stay
        // Variant, while String with Integer fails the next test.
        if (o.op == '+' && stringy(a) && stringy(b) && (a == Type::String || b == Type::String))
            return Type::String;
        if (!numeric(a) || !numeric(b)) fail(o.location, Errors::TypeMismatch);
        switch (o.op) {
        case '/':
        case '^': return Type::Double;
        case '\\':
        case 'm': return Type::Integer;
        default:
            if (a == Type::Variant || b == Type::Variant) return Type::Variant;
            return (a == Type::Integer && b == Type::Integer) ? Type::Integer : Type::Double;
        }
    }

    // Argument counts, then argument types; the result type of each function.
    Type call(Node& n) {
        const Builtin& b = builtins()[static_cast<std::size_t>(n.builtin)];
        int count = static_cast<int>(n.kids.size());
        // Counting first makes the fixed indexes into a below valid, since the table's minimum
        // covers each of them. A negative maxArgs means no upper limit.
        if (count < b.minArgs) fail(n.location, Errors::NotEnoughParameters, {{"name", n.name}});
        if (b.maxArgs >= 0 && count > b.maxArgs)
            fail(n.location, Errors::TooManyParameters, {{"name", n.name}});
        std::vector<Type> a;
        // Every argument is typed before one is judged, so an error inside the last is reported
        // ahead of a wrong type in the first.
        for (NodePtr& k : n.kids) a.push_back(expr(*k));
        auto want = [&](std::size_t i, bool ok) {
            if (!ok) fail(n.kids[i]->location, Errors::IncompatibleParameters, {{"name", n.name}});
        };
        std::string_view f = b.name;
        if (f == "val" || f == "len" || f == "asc") {
            want(0, stringy(a[0]));
        } else if (f == "cdbl") {
            want(0, a[0] != Type::Boolean);
        } else if (f == "format") {
            want(0, numeric(a[0]));
            want(1, stringy(a[1]));
        } else if (f == "mid") {
            want(0, stringy(a[0]));
            for (std::size_t i = 1; i < a.size(); ++i) want(i, numeric(a[i]));
        } else {
            // With no arguments, as for rnd, the loop has nothing to check.
            for (std::size_t i = 0; i < a.size(); ++i) want(i, numeric(a[i]));
        }
        if (f == "hex" || f == "oct" || f == "bin" || f == "chr" || f == "format" || f == "mid" ||
            f == "str")
            return Type::String;
        if (f == "len" || f == "asc") return Type::Integer;
        if (f == "abs") return a[0];
        if (f == "min" || f == "max") {
            // Variant is tested first because it outweighs the rest: with a Variant v, min(v, 1)
            // is Variant, min(1, 2) Integer and min(1, 2.5) Double.
            if (std::any_of(a.begin(), a.end(), [](Type t) { return t == Type::Variant; }))
                return Type::Variant;
            bool allInt = std::all_of(a.begin(), a.end(), [](Type t) { return t == Type::Integer; });
            return allInt ? Type::Integer : Type::Double;
        }
        // Rounding functions land here too, so floor(2.5) is Double, though assignable still lets
        // it into an Integer variable.
        return Type::Double;
    }

    std::map<std::string, Symbol, std::less<>> symbols_;
    // Indexed by Symbol::index. Entries are only appended during the walk, so numbers already
    // written into the tree stay valid.
    std::vector<Type> types_;
};

}  // namespace

Program check(std::vector<Stmt> statements) { return Checker().run(std::move(statements)); }

}  // namespace fw::script::detail
