#pragma once
// What the framework's own views tell assistive technology beyond what Qt knows of them.

#include <QAccessibleWidget>

namespace fw::detail {

// A view that lies wholly outside its window's area: nothing of it can be seen, although it
// is not hidden.
bool liesOutsideWindow(const QWidget* w);

// A view's accessible side: Qt's own, but a view outside the window is not showing, so that a
// screen reader's review of the window passes it by.
class ViewAccessible : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;
    QAccessible::State state() const override;
};

// Drops the interface Qt keeps for an object, so that the next one is made anew (by a factory
// that now answers otherwise), and tells assistive technology that the old one went and a new
// one came in its place.
void renewAccessible(QObject* object);

// Puts a factory of accessible interfaces ahead of Qt's own; each factory once.
void installAccessibleFactory(QAccessible::InterfaceFactory factory);

}  // namespace fw::detail
