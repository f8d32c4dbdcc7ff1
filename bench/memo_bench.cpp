// What the page-1 memo costs as it grows: the memory one evaluation adds to it, and the time of
// "=" with the memo already holding many evaluations, against "=" on an empty memo.

#include "framework/services/seams.h"
#include "keypad/calculator_page.h"
#include "main/program.h"
#include "median.h"
#include "qt_main.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Page {
    fw::ScopedFake<fw::FakeSoundOutput> sound;
    fw::ScopedFake<fw::FakeClipboard> clipboard;
    std::unique_ptr<kestrin::MW> window = kestrin::makeMainWindow();
    kestrin::CalculatorPage& page = window->page<kestrin::CalculatorPage>();

    Page() {
        window->widget()->show();
        page.calculator().AllClear();
        QCoreApplication::processEvents();
    }
    // "1 + 1 =", as typed: a four-line block.
    void evaluate() {
        kestrin::engine::Calculator& c = page.calculator();
        c.InTenkey("1");
        c.InOperatorkey("+");
        c.InTenkey("1");
        c.DoEqual();
        QCoreApplication::processEvents();
        sound->clear();  // the fake's record of the clicks would grow with every evaluation
    }
};

// Heap in use, as malloc counts it, large blocks included.
double heapBytes() {
    malloc_trim(0);
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd);  // with the blocks mapped on their own
}

// The process's private memory (resident pages no other process shares).
double privateBytes() {
    std::ifstream in("/proc/self/smaps_rollup");
    std::string key;
    double kb = 0, total = 0;
    while (in >> key) {
        if (key == "Private_Clean:" || key == "Private_Dirty:") {
            in >> kb;
            total += kb * 1024;
        }
    }
    return total;
}

}  // namespace

struct Memory {
    double heap, priv;
    static Memory now() { return {heapBytes(), privateBytes()}; }
    Memory operator-(const Memory& o) const { return {heap - o.heap, priv - o.priv}; }
};

// The memory state.range(0) evaluations add to the memo, per evaluation and against the bytes of
// the block's text. The same evaluations with the memo emptied after each, first, are the
// baseline: what the rest of the window keeps of them (none of it, with the fake sound's record
// of the clicks emptied too). Over all the evaluations the figure carries what the first ones make
// once (the first draws' caches); over the second half alone it is what one more adds. The
// evaluations are made once, outside any timing; the figure is the memory.
static void BM_MemoMemoryPerEvaluation(benchmark::State& state) {
    Page p;
    const std::int64_t n = state.range(0);
    const auto evaluations = [&](std::int64_t count, bool keep) {
        for (std::int64_t i = 0; i < count; ++i) {
            p.evaluate();
            if (!keep) p.page.memo.SetText("");
        }
    };
    evaluations(100, false);
    const std::string block = (p.evaluate(), p.page.memo.Text());
    p.page.memo.SetText("");
    Memory start{}, kept{}, half{}, end{};
    for (auto _ : state) {
        start = Memory::now();
        evaluations(n, false);
        kept = Memory::now();
        evaluations(n / 2, true);
        half = Memory::now();
        evaluations(n - n / 2, true);
        end = Memory::now();
    }
    const Memory baseline = kept - start, all = end - kept, second = end - half;
    const auto blockBytes = static_cast<double>(block.size());
    const auto count = static_cast<double>(n), secondCount = static_cast<double>(n - n / 2);
    const auto put = [&](const char* name, double perEvaluation) {
        state.counters[std::string(name) + "_per_eval"] = perEvaluation;
        state.counters[std::string(name) + "_x_text"] = perEvaluation / blockBytes;
    };
    state.counters["block_bytes"] = blockBytes;
    state.counters["baseline_private_per_eval"] = baseline.priv / count;
    put("private", all.priv / count);  // pages, so less even: the baseline's may be reused
    put("heap", (all.heap - baseline.heap) / count);
    put("added_private", second.priv / secondCount - baseline.priv / count);
    put("added_heap", second.heap / secondCount - baseline.heap / count);
}
BENCHMARK(BM_MemoMemoryPerEvaluation)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// "=" on a memo of state.range(0) evaluations and "=" on an empty memo, in turns in two windows,
// and their ratio. The full memo is made outside the timing and put back to its size before it
// has grown by a hundredth (the empty one is emptied by its clear key before each press), so
// every timed "=" sees the memo at its size.
static void BM_EqualsAgainstEmptyMemo(benchmark::State& state) {
    Page full, empty;
    const std::int64_t size = state.range(0);
    full.evaluate();
    const std::string block = full.page.memo.Text();
    std::string memo;
    memo.reserve(block.size() * static_cast<std::size_t>(size));
    for (std::int64_t i = 1; i < size; ++i) memo += block;
    const std::int64_t resetEvery = std::max<std::int64_t>(1, size / 100);
    std::int64_t grown = resetEvery;
    std::vector<double> atSize, atEmpty;
    auto timed = [](Page& p) {
        const auto start = std::chrono::steady_clock::now();
        p.evaluate();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    for (auto _ : state) {
        if (grown == resetEvery) {
            full.page.memo.SetText(size > 0 ? memo : std::string());
            QCoreApplication::processEvents();
            if (size > 0) full.evaluate();
            grown = 0;
        }
        empty.page.DeletePB_Action(empty.page.memoClear);
        QCoreApplication::processEvents();
        atEmpty.push_back(timed(empty));
        const double t = timed(full);
        atSize.push_back(t);
        state.SetIterationTime(t);
        ++grown;
    }
    state.counters["empty_us"] = median(atEmpty) * 1e6;
    state.counters["median_us"] = median(atSize) * 1e6;
    state.counters["x_empty"] = median(atSize) / median(atEmpty);
}
BENCHMARK(BM_EqualsAgainstEmptyMemo)
    ->Arg(0)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(2000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return runBenchmarksInQt(argc, argv); }
