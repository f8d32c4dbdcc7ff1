// The program started as its own main() starts it, timed to the end of its first paint. With
// KESTRIN_BENCH_SAY set, "1 + 2 =" is then pressed (reading aloud being on in the preferences
// the bench hands it) and the longest time the event loop stood still in the next 4 s is
// reported with the time "=" itself took.

#include "probe.h"

#include "framework/services/startup.h"
#include "keypad/calculator_page.h"
#include "main/program.h"

#include <QApplication>

namespace {

// The longest time between two turns of the event loop while it runs.
class StallWatch : public QObject {
public:
    StallWatch() {
        timer_.setInterval(1);
        connect(&timer_, &QTimer::timeout, this, [this] { turn(); });
    }
    void start() {
        last_ = probe::nowMs();
        longest_ = 0;
        timer_.start();
    }
    double longest() {
        turn();
        return longest_;
    }

private:
    void turn() {
        const double t = probe::nowMs();
        longest_ = std::max(longest_, t - last_);
        last_ = t;
    }
    QTimer timer_;
    double last_ = 0, longest_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const double t0 = probe::spawnedMs();
    const double tMain = probe::nowMs();
    fw::beginStartup();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kestrin");
    kestrin::earlyStartup(kestrin::program());
    kestrin::lateStartup(kestrin::program());
    const double tBuilt = probe::nowMs();
    const bool say = std::getenv("KESTRIN_BENCH_SAY") != nullptr;
    StallWatch stalls;
    probe::FirstPaint paint(kestrin::mainWindow()->widget(), [&] {
        probe::reportPaint(t0, tMain, tBuilt);
        if (!say) {
            probe::reportSettled(&stalls, [] { QApplication::quit(); });
            return;
        }
        kestrin::engine::Calculator& c =
            kestrin::mainWindow()->page<kestrin::CalculatorPage>().calculator();
        stalls.start();
        const double before = probe::nowMs();
        c.InTenkey("1");
        c.InOperatorkey("+");
        c.InTenkey("2");
        c.DoEqual();
        const double equal = probe::nowMs() - before;
        QTimer::singleShot(4000, &stalls, [&stalls, equal] {
            std::printf("equal_ms=%.2f stall_ms=%.2f\n", equal, stalls.longest());
            std::fflush(stdout);
            QApplication::quit();
        });
    });
    const int code = QApplication::exec();
    // The program's own teardown is not part of its start-up.
    std::_Exit(code);
}
