// The one-line fields of the started program against a plain QLineEdit, over seeded random
// commands: every key a QLineEdit binds, typing, input method commits, both menus and the
// mouse, on texts of up to 20,000 characters. KESTRIN_EDITING_STEPS sets the steps per seed.

#include "editing/oracle.h"
#include "support/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace {

int stepsPerSeed() {
    const char* steps = std::getenv("KESTRIN_EDITING_STEPS");
    return steps ? std::max(1, std::atoi(steps)) : 400;
}

// The seed's commands in runs of a few dozen, each from a new text; the first command after
// which the two differ fails the seed, with the run that led there.
void runSeed(editing::Oracle& oracle, std::uint32_t seed, bool typesAnything, bool inputMethod) {
    editing::Commands commands(seed, typesAnything, inputMethod);
    const int total = stepsPerSeed();
    for (int run = 0, steps = 0; steps < total; ++run) {
        const QString start = commands.startText();
        oracle.start(start);
        std::ostringstream done;
        const int length = 10 + static_cast<int>(commands.random()() % 60);
        for (int i = 0; i < length && steps < total; ++i, ++steps) {
            const editing::Command c = commands.next();
            done << "\n  " << editing::describe(c);
            const auto [program, reference] = oracle.run(c);
            if (program == reference) continue;
            ADD_FAILURE() << "seed " << seed << ", run " << run << " from a text of "
                          << start.size() << " units «" << start.left(30).toStdString()
                          << "…», step " << i + 1 << ":" << done.str()
                          << "\n program:   " << editing::describe(program, reference)
                          << "\n QLineEdit: " << editing::describe(reference, program);
            return;
        }
    }
}

// Seeds that found a fault stay rows.
constexpr std::uint32_t kSeeds[] = {1, 2, 3, 4, 5, 6, 7, 8};

}  // namespace

TEST(Oracle, TheExpressionFieldEditsAsAPlainLineEditDoesStepByStep) {
    editing::inStartedProgram([](kestrin::MW& window) {
        editing::turnTo(window, 1);
        editing::Oracle oracle(kestrin::test::Controls(window).EF1());
        for (std::uint32_t seed : kSeeds) runSeed(oracle, seed, false, false);
    });
}

TEST(Oracle, TheEncodingPageFieldsEditAsAPlainLineEditDoesStepByStep) {
    editing::inStartedProgram([](kestrin::MW& window) {
        editing::turnTo(window, 3);
        for (std::int64_t field : {0, 1}) {
            SCOPED_TRACE("EnCordText " + std::to_string(field));
            editing::Oracle oracle(kestrin::test::Controls(window).EnCordText(field));
            for (std::uint32_t seed : kSeeds) runSeed(oracle, seed + 100 * field, true, true);
        }
    });
}
