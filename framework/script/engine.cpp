// Run: compile everything (the expression slot first, on its own), then execute.

#include "framework/script/engine.h"

#include "framework/script/interpreter.h"
#include "framework/script/syntax.h"

#include <new>
#include <random>
#include <stdexcept>

namespace fw::script {

using namespace detail;

void Engine::Run() {
    std::optional<ExpressionSlot> slot = expressionSlot;
    if (slot) {
        slot->offset = std::min(slot->offset, source.size());
        slot->length = std::min(slot->length, source.size() - slot->offset);
    }

    // The syntax tree takes many times the source's bytes; past the bounds nothing is compiled.
    const auto tooLong = [this] {
        if (RuntimeError) RuntimeError(RuntimeException{"Source too long"});
    };
    if (source.size() > limits.maxSourceBytes) return tooLong();

    Program program;
    try {
        NodePtr slotExpr;
        if (slot) {
            std::vector<Token> tokens = lex(source, slot->offset, slot->offset + slot->length, {}, limits.maxTokens);
            slotExpr = parseExpression(tokens, limits);
        }
        std::vector<Token> tokens = lex(source, 0, source.size(), slot, limits.maxTokens);
        program = check(parseProgram(tokens, std::move(slotExpr), limits));
    } catch (const SourceTooLarge&) {
        return tooLong();
    } catch (const CompileFailure& f) {
        if (CompilerError) CompilerError(f.location, static_cast<int>(f.number), f.extra);
        return;
    }

    std::optional<std::mt19937_64> ownGenerator;
    Host host;
    host.print = Print;
    if (Random) {
        host.random = Random;
    } else {
        // Seeded on first use only: asking the system for entropy costs more than a run.
        host.random = [&ownGenerator] {
            if (!ownGenerator) ownGenerator.emplace(std::random_device{}());
            return std::uniform_real_distribution<double>(0.0, 1.0)(*ownGenerator);
        };
    }

    std::string failure;
    try {
        execute(program, limits, host);
        return;
    } catch (const RuntimeFailure& f) {
        failure = f.message;
    } catch (const std::bad_alloc&) {
        failure = "Out of memory";
    } catch (const std::length_error&) {
        failure = "Out of memory";
    }
    // Raised outside the handlers above, so that the handler itself may throw freely.
    if (RuntimeError) RuntimeError(RuntimeException{failure});
}

}  // namespace fw::script
