/*
 * Adjusts what Qt's accessibility layer reports for views: the state gains an offscreen flag from
 * a geometry test, and cached interfaces can be replaced once a new factory is installed.
 */
#include "framework/controls/accessible.h"

#include <QWidget>

#include <algorithm>
#include <vector>

namespace fw::detail {

bool liesOutsideWindow(const QWidget* w) {
    const QWidget* window = w->window();
    if (window == w) return false;
    // One shared pixel counts as inside: in window coordinates, x -50 with width 50 is outside,
    // width 51 is not.
    return !QRect(w->mapTo(window, QPoint(0, 0)), w->size()).intersects(window->rect());
}

QAccessible::State ViewAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    if (liesOutsideWindow(widget())) s.offscreen = true;
    return s;
}

void renewAccessible(QObject* object) {
    QAccessibleInterface* old = QAccessible::queryAccessibleInterface(object);
    if (!old) return;
    // Sent before the deletion, while the old interface is still valid.
    QAccessibleEvent gone(old, QAccessible::ObjectDestroyed);
    QAccessible::updateAccessibility(&gone);
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
    QAccessibleEvent made(object, QAccessible::ObjectCreated);
    QAccessible::updateAccessibility(&made);
}

void installAccessibleFactory(QAccessible::InterfaceFactory factory) {
    static std::vector<QAccessible::InterfaceFactory> installed;
    if (std::find(installed.begin(), installed.end(), factory) != installed.end()) return;
    installed.push_back(factory);
    QAccessible::installFactory(factory);
}

}  // namespace fw::detail
