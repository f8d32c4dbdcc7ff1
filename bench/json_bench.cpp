// Parsing an object of N members must cost the same per member at every N: time per member
// (items/s) at 1,600, 16,000 and 160,000 members, against the 1,600-member baseline of the run.

#include <benchmark/benchmark.h>

#include "framework/services/json.h"

#include <string>

namespace {

std::string objectOf(std::int64_t members) {
    std::string text = "{";
    for (std::int64_t i = 0; i < members; ++i) {
        if (i) text += ',';
        text += "\"member" + std::to_string(i) + "\":" + std::to_string(i);
    }
    return text + "}";
}

void BM_ParseObject(benchmark::State& state) {
    const std::string text = objectOf(state.range(0));
    for (auto _ : state) {
        auto parsed = fw::JSONItem::parse(text);
        benchmark::DoNotOptimize(parsed.object->count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseObject)->Arg(1600)->Arg(16000)->Arg(160000)->Unit(benchmark::kMillisecond);

// The lookups the preferences loader makes, on an object of N members.
void BM_LookupInObject(benchmark::State& state) {
    const fw::JSONItem object = *fw::JSONItem::parse(objectOf(state.range(0))).object;
    for (auto _ : state) benchmark::DoNotOptimize(object.integer("member7"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LookupInObject)->Arg(1600)->Arg(16000)->Arg(160000);

}  // namespace

BENCHMARK_MAIN();
