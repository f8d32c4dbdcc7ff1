#include "main/program.h"

#include "framework/services/application.h"
#include "framework/services/startup.h"

#include <QApplication>

int main(int argc, char** argv) {
    // Before anything else, so that a signal during start-up asks for a quit instead of ending
    // the process unsaved.
    fw::catchQuitSignals();
    // Start-up work that can go on while the toolkit connects to the display.
    fw::beginStartup();
    QApplication qapp(argc, argv);
    QApplication::setApplicationName("Kestrin");
    QApplication::setApplicationVersion(QStringLiteral(KESTRIN_VERSION));
    return kestrin::runMain(kestrin::program());
}
