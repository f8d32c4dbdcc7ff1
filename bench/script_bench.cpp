// Compile and run of typical page-2 expressions through the evaluation script, as the window
// runs them: the field's text in the window's script engine control, the result label written.

#include "expression/expression_page.h"
#include "framework/script/engine.h"
#include "framework/services/seams.h"
#include "main/program.h"
#include "qt_main.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The field is given its text before the timed loop; the loop is Return's evaluation.
void evaluate(benchmark::State& state, const std::string& fieldText) {
    fw::ScopedFake<fw::FakeSoundOutput> sound;
    const std::unique_ptr<kestrin::MW> window = kestrin::makeMainWindow();
    kestrin::ExpressionPage& page = window->page<kestrin::ExpressionPage>();
    page.expressionField.SetText(fieldText);
    for (auto _ : state) {
        page.XJSRun();
        benchmark::DoNotOptimize(page.result.Text());
    }
}

}  // namespace

static void BM_EvaluateArithmetic(benchmark::State& state) { evaluate(state, "(1+2)*3.5-7¥2^2"); }
BENCHMARK(BM_EvaluateArithmetic);

static void BM_EvaluateFunctions(benchmark::State& state) {
    evaluate(state, "Format(Sqrt(Pow(3,2)+Pow(4,2))*1000,\"\\$###,##0.00\")+Hex(255)");
}
BENCHMARK(BM_EvaluateFunctions);

// A column of numbers joined by "+", as pasted into the field (8,000 terms, 16,000 characters): one
// flat chain, so the time per term should be the same at 1,000 and 8,000.
static void BM_EvaluateFlatSum(benchmark::State& state) {
    const auto terms = state.range(0);
    std::string expr = "1";
    for (std::int64_t i = 1; i < terms; ++i) expr += "+1";
    fw::ScopedFake<fw::FakeSoundOutput> sound;
    const std::unique_ptr<kestrin::MW> window = kestrin::makeMainWindow();
    kestrin::ExpressionPage& page = window->page<kestrin::ExpressionPage>();
    page.expressionField.SetText(expr);
    page.XJSRun();
    if (page.result.Text() != std::to_string(terms)) state.SkipWithError("wrong sum");
    for (auto _ : state) {
        page.XJSRun();
        benchmark::DoNotOptimize(page.result.Text());
    }
    state.SetItemsProcessed(state.iterations() * terms);
    state.counters["per_term"] =
        benchmark::Counter(double(state.iterations() * terms),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EvaluateFlatSum)->Arg(1000)->Arg(8000)->Unit(benchmark::kMicrosecond);

// The script's constants pi and e in functions, run again and again in the one engine the
// window keeps.
static void BM_EngineRerun(benchmark::State& state) { evaluate(state, "Sin(pi/6)*2+Log(e)"); }
BENCHMARK(BM_EngineRerun);

// The largest field texts the engine compiles (its source bound is 1 MiB), by the kind of text
// that costs most per byte: a flat list of arguments, a long literal, a long chain of signs
// cut by the nesting bound. Time per byte should stay flat from 10 KB to 1 MB.
static std::string fieldOf(int kind, std::size_t bytes) {
    if (kind == 0) {
        std::string s = "Max(1";
        while (s.size() + 3 < bytes) s += ",1";
        return s + ")";
    }
    if (kind == 1) return "Len(\"" + std::string(bytes - 7, 'a') + "\")";
    std::string s;
    while (s.size() + 4 < bytes) s += "1+(-";
    return s;
}

static void BM_EvaluateLargestField(benchmark::State& state) {
    const std::string field = fieldOf(static_cast<int>(state.range(0)), static_cast<std::size_t>(state.range(1)));
    evaluate(state, field);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(field.size()));
}
BENCHMARK(BM_EvaluateLargestField)
    ->ArgsProduct({{0, 1, 2}, {10'000, 100'000, 249'000, 1'000'000}})
    ->Unit(benchmark::kMillisecond);

// An engine source that walks a 1 MiB string until a budget stops it: the longest run a source
// can make of string work.
static void BM_RunUntilTheStringBudget(benchmark::State& state) {
    std::string source = "Dim v As String = \"aaaaaaaaaaaaaaaa\"\n";
    for (int i = 0; i < 16; ++i) source += "v = v + v\n";
    for (int i = 0; i < 10000; ++i) source += "print Len(v)\n";
    fw::script::Engine engine;
    engine.source = source;
    for (auto _ : state) engine.Run();
}
BENCHMARK(BM_RunUntilTheStringBudget)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarksInQt(argc, argv); }
