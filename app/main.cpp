#include "app/app.h"

#include "framework/services/application.h"
#include "framework/services/fontsetup.h"

#include <QApplication>

int main(int argc, char** argv) {
    // Before anything else, so that a signal during start-up asks for a quit instead of ending
    // the process unsaved.
    fw::catchQuitSignals();
    // While the toolkit connects to the display.
    fw::startFontSetup();
    QApplication qapp(argc, argv);
    QApplication::setApplicationName("Kestrin");
    QApplication::setApplicationVersion("1.0.0");
    return kestrin::_Main();
}
