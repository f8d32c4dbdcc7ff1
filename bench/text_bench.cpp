/*
 * Times the conversion of doubles to text, the parsing of that text and formatting by pattern, one
 * call per iteration. Inputs come from two generators with fixed seeds, one drawing from all
 * finite bit patterns and one from a narrow everyday range, so runs can be compared. Tables of
 * inputs are filled before the timed loop, which keeps their cost out of the figures.
 */
#include <benchmark/benchmark.h>

#include "framework/text/text.h"

#include <bit>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<double> randomDoubles(std::size_t n) {
    std::mt19937_64 rng(12345);
    std::vector<double> out;
    out.reserve(n);
    while (out.size() < n) {
        // Random bits make every exponent equally likely, so tiny and huge magnitudes come up as
        // often as ordinary ones.
        const double x = std::bit_cast<double>(rng());
        // About one pattern in 2048 has the exponent of an infinity or NaN; it is dropped and
        // another drawn, so the result still holds n values.
        if (std::isfinite(x)) out.push_back(x);
    }
    return out;
}

// Values of the size a calculator shows: a few digits before and after the point.
std::vector<double> everydayDoubles(std::size_t n) {
    std::mt19937_64 rng(777);
    std::uniform_real_distribution<double> dist(-100000.0, 100000.0);
    std::vector<double> out(n);
    for (double& x : out) x = dist(rng);
    return out;
}

void BM_StrRandomBits(benchmark::State& state) {
    const auto values = randomDoubles(4096);
    std::size_t i = 0;
    for (auto _ : state) {
        // The mask wraps the index without a division: 4095 is followed by 4096 & 4095 = 0. It
        // must stay one less than the table's size, a power of two.
        benchmark::DoNotOptimize(fw::Str(values[i++ & 4095]));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StrRandomBits);

void BM_StrEveryday(benchmark::State& state) {
    const auto values = everydayDoubles(4096);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fw::Str(values[i++ & 4095]));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StrEveryday);

void BM_ValRandomBits(benchmark::State& state) {
    std::vector<std::string> texts;
    // The texts are Str's own output, so Val is timed on the spellings Str produces.
    for (double x : randomDoubles(4096)) texts.push_back(fw::Str(x));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fw::Val(texts[i++ & 4095]));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ValRandomBits);

void BM_ValEveryday(benchmark::State& state) {
    std::vector<std::string> texts;
    for (double x : everydayDoubles(4096)) texts.push_back(fw::Str(x));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fw::Val(texts[i++ & 4095]));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ValEveryday);

void BM_FormatTwoDecimals(benchmark::State& state) {
    const auto values = everydayDoubles(4096);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fw::Format(values[i++ & 4095], "#.##"));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatTwoDecimals);

void BM_FormatCurrency(benchmark::State& state) {
    const auto values = everydayDoubles(4096);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fw::Format(values[i++ & 4095], "\\$###,##0.00"));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatCurrency);

void BM_FormatHuge(benchmark::State& state) {
    for (auto _ : state) {
        // 1e300 has 301 digits before the point.
        benchmark::DoNotOptimize(fw::Format(1e300, "#.##"));
    }
}
BENCHMARK(BM_FormatHuge);

}  // namespace

BENCHMARK_MAIN();
