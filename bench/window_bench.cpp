// Start-up cost of the main window (187 controls from their records) and of the calculator's
// hot paths.

#include "app/mw.h"
#include "engine/calc_math.h"
#include "framework/services/seams.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>

static void BM_ConstructMainWindow(benchmark::State& state) {
    fw::ScopedFake<fw::FakeSoundOutput> sound;
    for (auto _ : state) {
        kestrin::MW w;
        benchmark::DoNotOptimize(w.controlCount());
    }
}
BENCHMARK(BM_ConstructMainWindow)->Unit(benchmark::kMillisecond);

static void BM_FormulaEvaluation(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(kestrin::engine::evaluateFormula("(1.5+2×3)^2÷-(4-1)¥2%7"));
}
BENCHMARK(BM_FormulaEvaluation);

static void BM_KeySequenceWithMemo(benchmark::State& state) {
    fw::ScopedFake<fw::FakeSoundOutput> sound;
    fw::ScopedFake<fw::FakeClipboard> clipboard;
    kestrin::MW w;
    w.AllClear();
    // A memo already holding state.range(0) evaluations: the cost of one more.
    for (std::int64_t i = 0; i < state.range(0); ++i) w.EF0().AppendText("  12\r× 3\r= 36\r----------\r");
    for (auto _ : state) {
        w.InTenkey("1");
        w.InTenkey("2");
        w.InOperatorkey("×");
        w.InTenkey("3");
        w.DoEqual();
    }
    state.counters["memo_bytes"] = static_cast<double>(w.EF0().Text().size());
}
BENCHMARK(BM_KeySequenceWithMemo)->Arg(0)->Arg(2000)->Arg(20000);

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
