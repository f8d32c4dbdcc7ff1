// Compile and run of typical page-2 expressions through the evaluation script.

#include "expression/evaluation_script.h"

#include <benchmark/benchmark.h>

#include <string>

static void BM_EvaluateArithmetic(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(kestrin::evaluateForDisplay("(1+2)*3.5-7¥2^2"));
}
BENCHMARK(BM_EvaluateArithmetic);

static void BM_EvaluateFunctions(benchmark::State& state) {
    const std::string expr = "Format(Sqrt(Pow(3,2)+Pow(4,2))*1000,\"\\$###,##0.00\")+Hex(255)";
    for (auto _ : state) benchmark::DoNotOptimize(kestrin::evaluateForDisplay(expr));
}
BENCHMARK(BM_EvaluateFunctions);

// A long expression near the tree-depth bound: compile cost grows linearly.
static void BM_EvaluateLongChain(benchmark::State& state) {
    std::string expr = "1";
    for (int i = 0; i < 1000; ++i) expr += "+1";
    for (auto _ : state) benchmark::DoNotOptimize(kestrin::evaluateForDisplay(expr));
}
BENCHMARK(BM_EvaluateLongChain);

// The reusable engine, as the window keeps it.
static void BM_EngineRerun(benchmark::State& state) {
    fw::script::Engine engine;
    std::string shown;
    engine.Print = [&](const std::string& t) { shown = t; };
    kestrin::prepareEvaluation(engine, "Sin(pi/6)*2+Log(e)");
    for (auto _ : state) {
        engine.Run();
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_EngineRerun);

BENCHMARK_MAIN();
