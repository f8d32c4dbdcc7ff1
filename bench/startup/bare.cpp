// The floor: a bare Qt window of the program's size, started and painted once.

#include "probe.h"

#include <QApplication>

int main(int argc, char** argv) {
    const double t0 = probe::spawnedMs();
    const double tMain = probe::nowMs();
    QApplication app(argc, argv);
    QWidget window;
    window.resize(660, 460);
    window.show();
    const double tBuilt = probe::nowMs();
    probe::FirstPaint paint(&window, [&] {
        probe::reportPaint(t0, tMain, tBuilt);
        probe::reportSettled(&window, [] { QApplication::quit(); });
    });
    const int code = QApplication::exec();
    std::_Exit(code);
}
