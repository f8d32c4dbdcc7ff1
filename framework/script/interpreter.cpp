// The evaluator. Every step and every string byte is counted against the run's budget, and
// every operation that could overflow or divide by zero raises a run-time error instead.

#include "framework/script/interpreter.h"

#include "framework/text/text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fw::script::detail {

namespace {

// Runs a parsed program by walking its statement and expression trees. `execute` builds one
// `Machine` per run; its `block` and `statement` drive control flow, while `eval`, `binary` and
// `call` turn nodes into values. Assigned values pass through `store`, which converts them to the
// declared type before they reach the variable table. The step and byte counters are shared by all
// these methods, and exceeding either limit throws `RuntimeFailure`, which ends the run from any
// depth. Symbol numbers, built-in numbers and argument counts are used as found in the tree, so
// they have to be settled before execution starts.
[[noreturn]] void runtimeError(std::string message) { throw RuntimeFailure{std::move(message)}; }

constexpr std::int64_t kMinInt = std::numeric_limits<std::int64_t>::min();
// String bytes walked per step of the budget.
constexpr std::size_t kBytesPerStep = 64;

double toDouble(const Value& v) {
    if (auto i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
    if (auto d = std::get_if<double>(&v)) return *d;
    runtimeError("Type mismatch");
}

// Doubles become integers by truncation toward zero; what does not fit is an error.
std::int64_t toInteger(const Value& v) {
    // An Integer returns before the detour through `double`, which has 53 bits of precision and
    // would change large values such as 9007199254740993.
    if (auto i = std::get_if<std::int64_t>(&v)) return *i;
    const std::optional<std::int64_t> i = fw::toInt64(toDouble(v));
    if (!i) runtimeError("Number out of the Integer range");
    return *i;
}

const std::string& toStr(const Value& v) {
    if (auto s = std::get_if<std::string>(&v)) return *s;
    runtimeError("Type mismatch");
}

std::string text(const Value& v) {
    // The case numbers are positions of the alternatives in `Value`. If that order changes,
    // `std::get` throws `bad_variant_access` here, so both have to be edited together.
    switch (v.index()) {
    case 0: return fw::Str(std::get<std::int64_t>(v));
    case 1: return fw::Str(std::get<double>(v));
    case 2: return std::get<std::string>(v);
    default: return std::get<bool>(v) ? "True" : "False";
    }
}

Value convert(Type to, Value v) {
    switch (to) {
    case Type::Variant: return v;
    case Type::String:
        if (std::holds_alternative<std::string>(v)) return v;  // moved, not copied
        return text(v);
    case Type::Integer:
        if (auto b = std::get_if<bool>(&v)) return std::int64_t{*b ? 1 : 0};
        if (auto s = std::get_if<std::string>(&v)) return toInteger(fw::Val(*s));
        return toInteger(v);
    case Type::Double:
        if (auto b = std::get_if<bool>(&v)) return *b ? 1.0 : 0.0;
        if (auto s = std::get_if<std::string>(&v)) return fw::Val(*s);
        return toDouble(v);
    case Type::Boolean:
        if (auto b = std::get_if<bool>(&v)) return *b;
        return toDouble(v) != 0;
    }
    return v;
}

Value defaultValue(Type t) {
    switch (t) {
    case Type::String: return std::string();
    case Type::Double: return 0.0;
    case Type::Boolean: return false;
    // Integer and Variant both start as Integer 0, so a Variant holds a number until something is
    // stored in it.
    default: return std::int64_t{0};
    }
}

// State of one run. It keeps references to the program, limits and host, so these must outlive it.
class Machine {
public:
    Machine(const Program& p, const Limits& limits, const Host& host)
        : p_(p), limits_(limits), host_(host) {
        // One slot per symbol, in symbol order, because `Stmt::symbol` and `Node::symbol` index
        // straight into `vars_`.
        for (Type t : p.symbolTypes) vars_.push_back(defaultValue(t));
    }

    void run() { block(p_.statements); }

private:
    void step() {
        // The count rises before the test, so exactly `maxSteps` steps are allowed and the next
        // one fails.
        if (++steps_ > limits_.maxSteps) runtimeError("Step budget exhausted");
    }

    // Every string a run builds passes here before it is kept.
    void charge(std::size_t bytes) {
        if (bytes > limits_.maxStringBytes) runtimeError("String too long");
        // The total grows and is not reduced when a string is dropped. It therefore measures all
        // the bytes charged during the run, not the bytes alive at one moment.
        totalBytes_ += bytes;
        if (totalBytes_ > limits_.maxTotalBytes) runtimeError("Memory budget exhausted");
    }
    Value keep(std::string s) {
        charge(s.size());
        return s;
    }
    // String work costs steps by its length, so that no short source can keep a run busy by
    // walking long strings over and over.
    void work(std::size_t bytes) {
        // Whole division: 63 bytes cost nothing extra, 64 cost one step and 200 cost three. The
        // step charged for the node itself covers the short ones.
        steps_ += static_cast<std::int64_t>(bytes / kBytesPerStep);
        if (steps_ > limits_.maxSteps) runtimeError("Step budget exhausted");
    }
    // Reading a literal or a variable copies its string, and the copy is charged like any new one.
    Value copyOf(const Value& v) {
        if (const auto* s = std::get_if<std::string>(&v)) {
            charge(s->size());
            work(s->size());
        }
        return v;
    }

    void block(const std::vector<Stmt>& statements) {
        for (const Stmt& s : statements) statement(s);
    }

    void statement(const Stmt& s) {
        step();
        switch (s.kind) {
        case Stmt::Kind::Const:
        case Stmt::Kind::Assign:
            store(s.symbol, s.type, eval(*s.expr));
            break;
        case Stmt::Kind::Dim:
            // Without an initialiser nothing is stored, and the variable keeps the default that
            // the constructor gave it.
            if (s.expr) store(s.symbol, s.type, eval(*s.expr));
            break;
        case Stmt::Kind::If: {
            Value c = eval(*s.expr);
            auto b = std::get_if<bool>(&c);
            // The condition must already be a Boolean. Numbers are not converted, so `If 1 Then`
            // is a type mismatch.
            if (!b) runtimeError("Type mismatch");
            block(*b ? s.thenBlock : s.elseBlock);
            break;
        }
        case Stmt::Kind::Print: {
            std::string t = text(eval(*s.expr));
            charge(t.size());
            work(t.size());
            // The budget is charged before the host sees the text, so output that breaks a limit
            // is not printed. An unset `print` drops the output, yet the cost stays the same.
            if (host_.print) host_.print(t);
            break;
        }
        }
    }

    // The work is counted before `convert`, since the string is moved away there.
    void store(int symbol, Type type, Value v) {
        if (const auto* s = std::get_if<std::string>(&v)) work(s->size());  // Val when numeric
        vars_[static_cast<std::size_t>(symbol)] = convert(type, std::move(v));
    }

    Value eval(const Node& n) {
        step();
        switch (n.kind) {
        case Node::Kind::Literal: return copyOf(n.literal);
        case Node::Kind::Name:
            // A symbol of zero or more is a variable. A negative one marks a built-in written
            // without parentheses, which is called with no arguments.
            if (n.symbol >= 0) return copyOf(vars_[static_cast<std::size_t>(n.symbol)]);
            return call(n, {});
        case Node::Kind::Call: {
            std::vector<Value> args;
            args.reserve(n.kids.size());
            // Arguments are evaluated left to right, which decides the order in which errors and
            // random numbers appear.
            for (const NodePtr& k : n.kids) args.push_back(eval(*k));
            return call(n, args);
        }
        case Node::Kind::Member: {
            Value v = eval(*n.kids[0]);
            if (const auto* s = std::get_if<std::string>(&v)) work(s->size());
            // The lexer lowers names, hence the lower-case comparison. Any other member name that
            // gets this far yields the numeric value as a Double, True being 1.0.
            if (n.name == "isnumeric") return isNumber(v);
            if (auto s = std::get_if<std::string>(&v)) return fw::Val(*s);
            if (auto b = std::get_if<bool>(&v)) return *b ? 1.0 : 0.0;
            return toDouble(v);
        }
        case Node::Kind::Unary: {
            Value v = eval(*n.kids[0]);
            if (!isNumber(v)) runtimeError("Type mismatch");
            if (n.op == '+') return v;
            if (auto i = std::get_if<std::int64_t>(&v)) {
                // The smallest Integer has no positive counterpart in 64 bits, and negating it
                // would be undefined behaviour.
                if (*i == kMinInt) runtimeError("Integer overflow");
                return -*i;
            }
            return -std::get<double>(v);
        }
        case Node::Kind::Chain: {
            // One step per operator, as nested operators took them, then left to right.
            for (std::size_t i = 1; i < n.ops.size(); ++i) step();
            // There is one more operand than operators, so operator i joins the running value to
            // operand i + 1. For 10 - 4 - 3 the value goes 10, 6, 3. Looping here keeps a long
            // chain from deepening the C++ stack.
            Value acc = eval(*n.kids[0]);
            for (std::size_t i = 0; i < n.ops.size(); ++i) {
                Value b = eval(*n.kids[i + 1]);
                acc = binary(n.ops[i].op, acc, b);
            }
            return acc;
        }
        }
        return std::int64_t{0};
    }

    Value binary(char op, const Value& a, const Value& b) {
        // Two strings are joined, and the budget is charged before the new string is allocated. A
        // string paired with something else goes on to the number test below.
        if (op == '+') {
            auto sa = std::get_if<std::string>(&a);
            auto sb = std::get_if<std::string>(&b);
            if (sa && sb) {
                charge(sa->size() + sb->size());
                work(sa->size() + sb->size());
                return *sa + *sb;
            }
        }
        if (!isNumber(a) || !isNumber(b)) runtimeError("Type mismatch");
        auto ia = std::get_if<std::int64_t>(&a);
        auto ib = std::get_if<std::int64_t>(&b);
        switch (op) {
        case '+': case '-': case '*':
            // Two Integers stay Integer and are checked for overflow. If either side is a Double
            // the operation is done in doubles: 2 + 3 is Integer 5, but 2 + 3.0 is Double 5.
            if (ia && ib) {
                std::int64_t r = 0;
                bool overflow = op == '+'   ? __builtin_add_overflow(*ia, *ib, &r)
                                : op == '-' ? __builtin_sub_overflow(*ia, *ib, &r)
                                            : __builtin_mul_overflow(*ia, *ib, &r);
                if (overflow) runtimeError("Integer overflow");
                return r;
            }
            if (op == '+') return toDouble(a) + toDouble(b);
            if (op == '-') return toDouble(a) - toDouble(b);
            return toDouble(a) * toDouble(b);
        // The result is a Double even for two Integers: 7 / 2 is 3.5 and 6 / 3 is 2.0.
        case '/': return toDouble(a) / toDouble(b);
        case '^': return std::pow(toDouble(a), toDouble(b));
        default: {  // \ and Mod work on integers
            std::int64_t x = toInteger(a);
            std::int64_t y = toInteger(b);
            if (y == 0) runtimeError("Division by zero");
            if (op == '\\') {
                if (x == kMinInt && y == -1) runtimeError("Integer overflow");
                return x / y;
            }
            // The remainder by -1 is 0 for any x. Returning it directly avoids `kMinInt % -1`,
            // which is undefined in C++ and traps on some processors.
            if (y == -1) return std::int64_t{0};
            return x % y;
        }
        }
    }

    Value call(const Node& n, const std::vector<Value>& a) {
        // Every function walks its string arguments at most once or twice.
        for (const Value& v : a)
            if (const auto* s = std::get_if<std::string>(&v)) work(s->size());
        // The cases read `a[0]`, `a[1]` and so on without looking at the size, so a new function
        // needs its argument count enforced before the program runs.
        switch (static_cast<Fn>(n.builtin)) {
        case Fn::Hex: return keep(fw::Hex(toInteger(a[0])));
        case Fn::Oct: return keep(fw::Oct(toInteger(a[0])));
        case Fn::Bin: return keep(fw::Bin(toInteger(a[0])));
        case Fn::Abs:
            if (auto i = std::get_if<std::int64_t>(&a[0])) {
                if (*i == kMinInt) runtimeError("Integer overflow");
                return *i < 0 ? -*i : *i;
            }
            return std::fabs(toDouble(a[0]));
        case Fn::Val: return fw::Val(toStr(a[0]));
        case Fn::CDbl:
            if (auto s = std::get_if<std::string>(&a[0])) return fw::Val(*s);
            return toDouble(a[0]);
        case Fn::Min:
        case Fn::Max: return extreme(static_cast<Fn>(n.builtin) == Fn::Max, a);
        // `std::round` takes halves away from zero, 2.5 to 3 and -2.5 to -3, and the result
        // remains a Double.
        case Fn::Round: return std::round(toDouble(a[0]));
        case Fn::Ceil: return std::ceil(toDouble(a[0]));
        case Fn::Floor: return std::floor(toDouble(a[0]));
        case Fn::Exp: return std::exp(toDouble(a[0]));
        case Fn::Sqrt: return std::sqrt(toDouble(a[0]));
        case Fn::Pow: return std::pow(toDouble(a[0]), toDouble(a[1]));
        case Fn::Log: return std::log(toDouble(a[0]));
        case Fn::Sin: return std::sin(toDouble(a[0]));
        case Fn::Cos: return std::cos(toDouble(a[0]));
        case Fn::Tan: return std::tan(toDouble(a[0]));
        case Fn::Len: return fw::Len(toStr(a[0]));
        case Fn::ASin: return std::asin(toDouble(a[0]));
        case Fn::ACos: return std::acos(toDouble(a[0]));
        case Fn::ATan: return std::atan(toDouble(a[0]));
        case Fn::ATan2: return std::atan2(toDouble(a[0]), toDouble(a[1]));
        case Fn::Asc: return fw::Asc(toStr(a[0]));
        case Fn::Chr: {
            // The text functions give "" for a code that names no character; here that is
            // an error, as any other argument out of range is.
            std::string c = fw::Chr(toInteger(a[0]));
            if (c.empty()) runtimeError("No character has this code");
            return keep(std::move(c));
        }
        case Fn::Format: {
            const std::string& pattern = toStr(a[1]);
            // The pattern is charged as well as the result, so a long pattern costs memory budget
            // even when it produces little text.
            charge(pattern.size());
            return keep(fw::Format(toDouble(a[0]), pattern));
        }
        case Fn::Mid: {
            const std::string& s = toStr(a[0]);
            std::int64_t start = toInteger(a[1]);
            // The third argument is optional, and its absence picks the two-argument `fw::Mid`.
            if (a.size() == 2) return keep(fw::Mid(s, start));
            return keep(fw::Mid(s, start, toInteger(a[2])));
        }
        case Fn::Rnd: return host_.random();
        case Fn::Str:
            if (auto i = std::get_if<std::int64_t>(&a[0])) return keep(fw::Str(*i));
            return keep(fw::Str(toDouble(a[0])));
        }
        runtimeError("Unknown function");
    }

    // Min and Max: Integer when every argument is one; a NaN argument gives NaN.
    static Value extreme(bool max, const std::vector<Value>& a) {
        bool allInt = std::all_of(a.begin(), a.end(), [](const Value& v) {
            return std::holds_alternative<std::int64_t>(v);
        });
        if (allInt) {
            // Needs at least one argument: `all_of` is true for an empty list, and `a[0]` is read
            // either way.
            std::int64_t r = std::get<std::int64_t>(a[0]);
            for (const Value& v : a) {
                std::int64_t x = std::get<std::int64_t>(v);
                r = max ? std::max(r, x) : std::min(r, x);
            }
            return r;
        }
        double r = toDouble(a[0]);
        for (const Value& v : a) {
            double x = toDouble(v);
            // Comparisons with NaN are false, so `std::max` and `std::min` would give an answer
            // that depends on argument order. The explicit test removes that.
            if (std::isnan(x) || std::isnan(r)) return std::numeric_limits<double>::quiet_NaN();
            r = max ? std::max(r, x) : std::min(r, x);
        }
        return r;
    }

    const Program& p_;
    const Limits& limits_;
    const Host& host_;
    // Current values, indexed by symbol number.
    std::vector<Value> vars_;
    // Raised by both `step` and `work`, so evaluation and string walking draw on one budget.
    std::int64_t steps_ = 0;
    std::size_t totalBytes_ = 0;
};

}  // namespace

void execute(const Program& program, const Limits& limits, const Host& host) {
    // A fresh `Machine` means variables and both counters start anew on each call.
    // `RuntimeFailure` is not caught here and reaches the caller.
    Machine(program, limits, host).run();
}

}  // namespace fw::script::detail
