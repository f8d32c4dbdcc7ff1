// Recursive-descent parser of statements and expressions. Every recursion is counted, and tree
// depth is bounded, so no input can exhaust the stack.

#include "framework/script/syntax.h"

#include <algorithm>
#include <array>

namespace fw::script::detail {

namespace {

// Builds statement lists and expression trees from the lexer's tokens. One cursor moves forward
// through the list, and a decision needs at most one token of lookahead beyond the current one.
// `block` and `statement` call each other for nested If blocks; expressions descend from `binary`
// through `unary`, `power` and `postfix` to `primary`, which returns to `expression` for
// parentheses and arguments. Two limits apply: `Nest` counts the parser's own recursion, and
// `adopt` bounds the depth of the finished tree. The first error throws through `fail`, and no
// partial result is returned.
constexpr std::array<std::string_view, 9> kKeywords{"const", "dim", "as", "if", "then",
                                                     "else", "end", "mod", "print"};

// The list is in lower case because the lexer has already lowered the names.
bool isKeyword(std::string_view name) {
    return std::find(kKeywords.begin(), kKeywords.end(), name) != kKeywords.end();
}

// Good for one parse: the cursor does not go back, and the slot expression is moved out when used.
// The token list must outlive the parser and end with an End token.
class Parser {
public:
    Parser(const std::vector<Token>& tokens, NodePtr slotExpr, const Limits& limits)
        : t_(tokens), slot_(std::move(slotExpr)), limits_(limits) {}

    NodePtr wholeExpression() {
        NodePtr e = expression();
        // A leftover closing parenthesis, as in `1)`, gets its own error before the general check.
        if (peek().kind == Tok::RParen) fail(peek().location, Errors::TooManyParentheses);
        if (peek().kind != Tok::End) unexpected();
        return e;
    }

    std::vector<Stmt> program() {
        std::vector<Stmt> out = block();
        // `block` also stops at `else` and `end` without consuming them. At the top level no If is
        // waiting for them, so End is the one acceptable stop.
        if (peek().kind != Tok::End) {
            // A block ended at Else or End If with no If open.
            const Token& t = peek();
            fail(t.location, Errors::NoBlockHere,
                 {{"%1", "If"}, {"%2", t.text == "else" ? "Else" : "End If"}});
        }
        return out;
    }

private:
    const Token& peek(std::size_t ahead = 0) const {
        // Looking past the end gives the last token again, so callers need no bounds checks.
        return t_[std::min(i_ + ahead, t_.size() - 1)];
    }
    const Token& take() {
        const Token& t = peek();
        // The cursor stays on the last token. The returned reference points into the token list,
        // not at the cursor, so it remains valid after later calls.
        if (i_ < t_.size() - 1) ++i_;
        return t;
    }
    bool atWord(std::string_view w, std::size_t ahead = 0) const {
        return peek(ahead).kind == Tok::Ident && peek(ahead).text == w;
    }
    bool atLineEnd() const { return peek().kind == Tok::Eol || peek().kind == Tok::End; }

    [[noreturn]] void unexpected() const {
        const Token& t = peek();
        std::map<std::string, std::string> extra;
        // Line ends, strings and the End token have no text, and the error then goes out without a
        // token entry.
        if (!t.text.empty()) extra["token"] = t.text;
        fail(t.location, Errors::Syntax, std::move(extra));
    }

    // Counts one level of recursion for as long as the object lives, so each return path gives the
    // level back. Any new method that can reach itself without passing an existing `Nest` needs
    // one of its own.
    struct Nest {
        Parser& p;
        Nest(Parser& parser, ScriptLocation at) : p(parser) {
            if (++p.nesting_ > p.limits_.maxNesting) fail(at, Errors::ParserStackOverflow);
        }
        ~Nest() { --p.nesting_; }
    };

    NodePtr make(Node::Kind kind, ScriptLocation at) {
        auto n = std::make_unique<Node>();
        n->kind = kind;
        n->location = at;
        return n;
    }
    NodePtr& adopt(NodePtr& parent, NodePtr kid) {
        // The kid's depth is read before it is moved away. It must be complete by then, since
        // later growth below it would not reach the parent. This check is needed besides `Nest`
        // because `a.b.c.d` deepens the tree in a loop without recursion, yet the evaluator
        // recurses through it.
        parent->depth = std::max(parent->depth, kid->depth + 1);
        if (parent->depth > limits_.maxTreeDepth) fail(parent->location, Errors::ParserStackOverflow);
        parent->kids.push_back(std::move(kid));
        return parent;
    }

    // ---- Statements ----

    std::vector<Stmt> block() {
        // An If inside an If passes through here again, so nested blocks use up the same allowance
        // as nested parentheses.
        Nest nest(*this, peek().location);
        std::vector<Stmt> out;
        while (true) {
            while (peek().kind == Tok::Eol) take();
            // Left in place for the caller: `statement` decides whether they belong to its If, and
            // `program` reports them.
            if (peek().kind == Tok::End || atWord("else") || atWord("end")) break;
            out.push_back(statement());
            // A statement must fill the rest of its line, so two on one line are refused.
            if (!atLineEnd()) {
                if (peek().kind == Tok::RParen) fail(peek().location, Errors::TooManyParentheses);
                unexpected();
            }
        }
        return out;
    }

    std::string name() {
        // Keywords are refused here, so `Dim if As ...` is a syntax error and `if` cannot become a
        // variable.
        if (peek().kind != Tok::Ident || isKeyword(peek().text)) unexpected();
        return take().text;
    }

    Stmt statement() {
        Stmt s;
        s.location = peek().location;
        if (atWord("const")) {
            take();
            s.kind = Stmt::Kind::Const;
            s.name = name();
            if (peek().kind != Tok::Equals) unexpected();
            take();
            s.expr = expression();
        } else if (atWord("dim")) {
            take();
            s.kind = Stmt::Kind::Dim;
            s.name = name();
            if (!atWord("as")) unexpected();
            take();
            // The type is kept as a name with its own location. This parser does not check whether
            // such a type exists.
            s.typeLocation = peek().location;
            s.typeName = name();
            if (peek().kind == Tok::Equals) {
                take();
                s.expr = expression();
            }
        } else if (atWord("if")) {
            take();
            s.kind = Stmt::Kind::If;
            // Caught before `expression` runs, which would otherwise report an ordinary syntax
            // error for `If Then`.
            if (atLineEnd() || atWord("then")) fail(peek().location, Errors::IfWithoutCondition);
            s.expr = expression();
            if (!atWord("then")) {
                if (peek().kind == Tok::RParen) fail(peek().location, Errors::TooManyParentheses);
                fail(peek().location, Errors::ThenExpected);
            }
            take();
            // The block form is the one accepted: `If a Then Print 1` on a single line is an
            // error.
            if (!atLineEnd()) unexpected();
            s.thenBlock = block();
            if (atWord("else")) {
                take();
                if (!atLineEnd()) unexpected();
                s.elseBlock = block();
            }
            // Reported at the opening If, as the end of the source would not tell the user which
            // block is open. Here the next token is End, `else` or `end`, because `block` stops at
            // nothing else.
            if (peek().kind == Tok::End) fail(s.location, Errors::IfWithoutEndIf);
            // The first Else was consumed above, so another one here is a second Else for the same
            // If.
            if (atWord("else"))
                fail(peek().location, Errors::NoBlockHere, {{"%1", "If"}, {"%2", "Else"}});
            take();  // End
            if (!atWord("if")) unexpected();
            take();
        } else if (atWord("print")) {
            take();
            s.kind = Stmt::Kind::Print;
            s.expr = expression();
        } else if (peek().kind == Tok::Ident && !isKeyword(peek().text) &&
                   peek(1).kind == Tok::Equals) {
            // An assignment is recognised by a name followed directly by `=`. An expression alone
            // is not a statement, and `=` is not an operator inside expressions.
            s.kind = Stmt::Kind::Assign;
            s.name = take().text;
            take();
            s.expr = expression();
        } else {
            unexpected();
        }
        return s;
    }

    // ---- Expressions, lowest precedence first: + -, Mod, \, * /, signs, ^ ----

    static int precedence(const Token& t) {
        // Zero means the token does not continue a binary expression. `^` is left out because
        // `power` deals with it below the signs.
        switch (t.kind) {
        case Tok::Plus: case Tok::Minus: return 1;
        case Tok::Backslash: return 3;
        case Tok::Star: case Tok::Slash: return 4;
        case Tok::Ident: return t.text == "mod" ? 2 : 0;
        default: return 0;
        }
    }

    NodePtr expression() { return binary(1); }

    // Precedence climbing; every binary operator here is left-associative.
    NodePtr binary(int minPrec) {
        NodePtr left = unary();
        while (true) {
            const int p = precedence(peek());
            // For 1 + 2 * 3 the outer call reads 1 and sees + at level 1. Its operand comes from
            // `binary(2)`, which reads 2, accepts * at level 4 and returns 2 * 3. For 2 * 3 + 1
            // the operand call is `binary(5)`, which stops at +, and the loop then takes the whole
            // product as the left side.
            if (p == 0 || p < minPrec) return left;
            left = chain(
                std::move(left), [p](const Token& t) { return precedence(t) == p; },
                [this, p] { return binary(p + 1); });
        }
    }

    // The operators that `joins` accepts, with their operands, as one chain after `first`.
    template <class Joins, class Operand>
    NodePtr chain(NodePtr first, Joins joins, Operand operand) {
        // With no operator the operand is returned as it is, so single values gain no extra node.
        if (!joins(peek())) return first;
        NodePtr node = make(Node::Kind::Chain, peek().location);
        adopt(node, std::move(first));
        while (joins(peek())) {
            const Token& opTok = take();
            // The evaluator knows Mod as 'm' and the other operators by their own character.
            // Operators and operands are added in step, leaving one more kid than operators, which
            // the evaluator's loop depends on. Since 1 + 2 + 3 + 4 becomes one flat node, a long
            // sum does not approach the depth limit.
            node->ops.push_back({opTok.kind == Tok::Ident ? 'm' : opTok.text[0], opTok.location});
            adopt(node, operand());
        }
        return node;
    }

    // A sign binds looser than ^, so -2^2 is -(2^2).
    NodePtr unary() {
        if (peek().kind == Tok::Minus || peek().kind == Tok::Plus) {
            // Signs can be stacked, as in `- - -x`, and each one recurses, so each takes a level.
            Nest nest(*this, peek().location);
            const Token& opTok = take();
            NodePtr node = make(Node::Kind::Unary, opTok.location);
            node->op = opTok.text[0];
            adopt(node, unary());
            return node;
        }
        return power();
    }

    NodePtr power() {
        // Chains run left to right, so 2^3^2 is (2^3)^2, which is 64.
        return chain(
            postfix(), [](const Token& t) { return t.kind == Tok::Caret; },
            [this] { return powerOperand(); });
    }

    // The right operand of ^ may carry a sign: 2^-1.
    NodePtr powerOperand() {
        if (peek().kind == Tok::Minus || peek().kind == Tok::Plus) {
            Nest nest(*this, peek().location);
            const Token& opTok = take();
            NodePtr node = make(Node::Kind::Unary, opTok.location);
            node->op = opTok.text[0];
            // The sign covers just the next operand, not a following ^: 2^-3^2 is (2^-3)^2.
            adopt(node, powerOperand());
            return node;
        }
        return postfix();
    }

    NodePtr postfix() {
        NodePtr e = primary();
        while (peek().kind == Tok::Dot) {
            take();
            ScriptLocation at = peek().location;
            std::string member = name();
            // Each member wraps what came before, so `a.b.c` is member c of member b of a. The
            // location is that of the member's name, not the dot.
            NodePtr node = make(Node::Kind::Member, at);
            node->name = std::move(member);
            adopt(node, std::move(e));
            e = std::move(node);
        }
        return e;
    }

    void closing() {
        if (peek().kind == Tok::RParen) {
            take();
            return;
        }
        // At a line end the closing parenthesis is what is missing; any other token is a plain
        // syntax error.
        if (atLineEnd()) fail(peek().location, Errors::TooFewParentheses);
        unexpected();
    }

    NodePtr primary() {
        const Token& t = peek();
        switch (t.kind) {
        case Tok::Number:
        case Tok::String: {
            NodePtr n = make(Node::Kind::Literal, t.location);
            n->literal = t.literal;
            take();
            return n;
        }
        case Tok::Slot: {
            take();
            // The slot expression can be used once. Without one, or at a second slot, the pointer
            // is null and the token is refused.
            if (!slot_) unexpected();
            return std::move(slot_);
        }
        case Tok::LParen: {
            Nest nest(*this, t.location);
            take();
            // Used to choose the error in the default case below: `(1 +` at a line end reports
            // missing parentheses instead of a syntax error.
            ++openParens_;
            NodePtr e = expression();
            closing();
            --openParens_;
            return e;
        }
        case Tok::Ident: {
            if (isKeyword(t.text)) unexpected();
            ScriptLocation at = t.location;
            std::string id = take().text;
            // A name without parentheses stays a Name node, whether it is a variable or a
            // function. Telling them apart is left to a later stage.
            if (peek().kind != Tok::LParen) {
                NodePtr n = make(Node::Kind::Name, at);
                n->name = std::move(id);
                return n;
            }
            Nest nest(*this, peek().location);
            take();
            ++openParens_;
            NodePtr call = make(Node::Kind::Call, at);
            call->name = std::move(id);
            // `f()` gives a call with no arguments. After a comma another argument is required, so
            // `f(1,)` fails at the parenthesis.
            if (peek().kind != Tok::RParen) {
                while (true) {
                    adopt(call, expression());
                    if (peek().kind != Tok::Comma) break;
                    take();
                }
            }
            closing();
            --openParens_;
            return call;
        }
        default:
            // The line ends inside parentheses: the closing ones are what is missing.
            if (openParens_ > 0 && atLineEnd()) fail(t.location, Errors::TooFewParentheses);
            unexpected();
        }
    }

    const std::vector<Token>& t_;
    std::size_t i_ = 0;
    NodePtr slot_;
    const Limits& limits_;
    int nesting_ = 0;
    int openParens_ = 0;
};

}  // namespace

NodePtr parseExpression(const std::vector<Token>& tokens, const Limits& limits) {
    // No slot expression is passed, so a slot inside an expression is a syntax error.
    return Parser(tokens, nullptr, limits).wholeExpression();
}

std::vector<Stmt> parseProgram(const std::vector<Token>& tokens, NodePtr slotExpr,
                               const Limits& limits) {
    return Parser(tokens, std::move(slotExpr), limits).program();
}

}  // namespace fw::script::detail
