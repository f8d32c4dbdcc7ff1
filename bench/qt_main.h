#pragma once
// The entry of the benches that need a QApplication: Google Benchmark inside a Qt application,
// on the offscreen platform unless the environment names one (or, where asked, has a display);
// `after` runs once the benchmarks are done, for figures of a bench's own.

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>

inline int runBenchmarksInQt(int argc, char** argv, bool onDisplayWhereThereIsOne = false,
                             void (*after)() = nullptr) {
    const bool displayed = onDisplayWhereThereIsOne && std::getenv("DISPLAY");
    if (!std::getenv("QT_QPA_PLATFORM") && !displayed) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (after) after();
    return 0;
}
