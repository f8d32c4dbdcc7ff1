#pragma once
// What the two start-up probes share: the clock, the figures they report and the watch for
// the end of the first paint. Each probe prints one line of name=value figures.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace probe {

inline double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The moment the bench spawned this process, on the same clock.
inline double spawnedMs() {
    const char* t0 = std::getenv("KESTRIN_BENCH_T0");
    return t0 ? std::atof(t0) : nowMs();
}

inline long privateDirtyKb() {
    std::ifstream in("/proc/self/smaps_rollup");
    std::string line;
    long total = 0;
    while (std::getline(in, line))
        if (line.rfind("Private_Dirty:", 0) == 0) total += std::atol(line.c_str() + 14);
    return total;
}

inline long mappedLibraries() {
    std::ifstream in("/proc/self/maps");
    std::string line;
    std::vector<std::string> seen;
    while (std::getline(in, line)) {
        const auto at = line.find('/');
        if (at == std::string::npos || line.find(".so", at) == std::string::npos) continue;
        std::string path = line.substr(at);
        if (std::find(seen.begin(), seen.end(), path) == seen.end()) seen.push_back(path);
    }
    return static_cast<long>(seen.size());
}

// Calls done() once the window's first paint has been flushed: the zero timer queued at its
// first Paint event runs after the whole paint pass.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget* w, std::function<void()> done) : done_(std::move(done)) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { done_(); });
        }
        return false;
    }

private:
    std::function<void()> done_;
    bool seen_ = false;
};

inline void reportPaint(double t0, double tMain, double tBuilt) {
    const double tPaint = nowMs();
    std::printf("paint_ms=%.2f main_ms=%.2f built_ms=%.2f private_kb=%ld libraries=%ld\n", tPaint - t0,
                tMain - t0, tBuilt - t0, privateDirtyKb(), mappedLibraries());
    std::fflush(stdout);
}

// The private memory once what follows the first paint has run: 300 ms on. Only under the
// bench, so that a probe started alone ends right after its first paint.
inline void reportSettled(QObject* context, std::function<void()> then) {
    if (!std::getenv("KESTRIN_BENCH_T0")) return then();
    QTimer::singleShot(300, context, [then = std::move(then)] {
        std::printf("settled_kb=%ld\n", privateDirtyKb());
        std::fflush(stdout);
        then();
    });
}

}  // namespace probe
