// Cost of building the main window (187 controls from their records) and of the calculator's
// hot paths.

#include "qt_main.h"
#include "engine/calc_math.h"
#include "framework/services/seams.h"
#include "keypad/calculator_page.h"
#include "main/program.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>

static void BM_ConstructMainWindow(benchmark::State& state) {
    fw::ScopedFake<fw::FakeSoundOutput> sound;
    for (auto _ : state) {
        const std::unique_ptr<kestrin::MW> w = kestrin::makeMainWindow();
        benchmark::DoNotOptimize(w->controlCount());
    }
}
BENCHMARK(BM_ConstructMainWindow)->Unit(benchmark::kMillisecond);

static void BM_FormulaEvaluation(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(kestrin::engine::evaluateFormula("(1.5+2×3)^2÷-(4-1)¥2%7"));
}
BENCHMARK(BM_FormulaEvaluation);

// One calculator-mode evaluation ("12 × 3 =", which appends a four-line block) with the memo
// holding state.range(0) evaluations. The memo is put back to that size outside the timed
// part (one evaluation short, then one untimed evaluation, so the timed one follows an
// append as in use): every time for small memos, and before it has grown by a hundredth for
// large ones, so every timed evaluation sees the memo at its size.
static void BM_EvaluationWithMemo(benchmark::State& state) {
    fw::ScopedFake<fw::FakeSoundOutput> sound;
    fw::ScopedFake<fw::FakeClipboard> clipboard;
    const std::unique_ptr<kestrin::MW> window = kestrin::makeMainWindow();
    kestrin::CalculatorPage& page = window->page<kestrin::CalculatorPage>();
    kestrin::engine::Calculator& c = page.calculator();
    auto evaluate = [&c] {
        c.InTenkey("1");
        c.InTenkey("2");
        c.InOperatorkey("×");
        c.InTenkey("3");
        c.DoEqual();
        QCoreApplication::processEvents();
    };
    c.AllClear();
    evaluate();
    const std::string block = page.memo.Text();
    const std::int64_t size = state.range(0);
    std::string memo;
    memo.reserve(block.size() * static_cast<std::size_t>(size));
    for (std::int64_t i = 1; i < size; ++i) memo += block;
    const std::int64_t resetEvery = std::max<std::int64_t>(1, size / 100);
    std::int64_t grown = resetEvery;
    for (auto _ : state) {
        if (grown == resetEvery) {
            page.memo.SetText(size > 0 ? memo : std::string());
            QCoreApplication::processEvents();
            if (size > 0) evaluate();
            grown = 0;
        }
        const auto start = std::chrono::steady_clock::now();
        evaluate();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        ++grown;
    }
    state.counters["memo_bytes"] = static_cast<double>(memo.size() + block.size());
}
// A fixed count of evaluations: putting a large memo back costs far more than one evaluation.
BENCHMARK(BM_EvaluationWithMemo)
    ->Arg(0)->Arg(1000)->Arg(10000)->Arg(100000)
    ->Iterations(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return runBenchmarksInQt(argc, argv); }
