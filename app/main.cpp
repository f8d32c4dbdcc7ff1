#include "app/app.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    QApplication::setApplicationName("Kestrin");
    QApplication::setApplicationVersion("1.0.0");
    return kestrin::_Main();
}
