#pragma once
// The non-modal message box that tells the user of a failure or a refusal.

#include <QApplication>
#include <QMessageBox>
#include <QString>

namespace testsupport {

// Its explanation while it is shown, else empty.
inline QString shownMessage() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) return box->informativeText();
    return {};
}

// Its heading (the text above the explanation) while it is shown, else empty.
inline QString shownHeading() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible())
            return box->text();
    return {};
}

inline void closeMessages() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(top)) box->close();
    QApplication::processEvents();
}

}  // namespace testsupport
