#pragma once
// A modal dialog closed by a key tapped in it: the press closes it (Return accepts, Escape
// rejects), so the key's release goes astray, as it does when the user taps the key quickly.

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace testsupport {

// Runs the dialog over parent and taps key in it; false when the dialog never got the keyboard.
inline bool tapToCloseAModalDialog(QWidget* parent, Qt::Key key) {
    QDialog dialog(parent);
    QPushButton ok(QStringLiteral("OK"), &dialog);
    ok.setDefault(true);
    QObject::connect(&ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    bool active = false;
    QTimer::singleShot(0, &dialog, [&] {
        active = QTest::qWaitForWindowActive(&dialog);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&ok, &press);
    });
    dialog.exec();
    return active;
}

}  // namespace testsupport
