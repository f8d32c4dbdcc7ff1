#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle("Kestrin");
    w.setFixedSize(660, 460);
    w.show();
    return app.exec();
}
