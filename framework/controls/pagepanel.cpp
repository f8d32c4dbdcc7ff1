/*
 * Stacks child widgets on one panel and shows the one whose index, counted from 0, is value_.
 * SetPanelCount grows or shrinks pages_, SetValue picks the index, and both finish in showPage,
 * which applies value_ to the widgets. The constructor starts with four pages.
 */
#include "framework/controls/pagepanel.h"

#include <QApplication>
#include <QResizeEvent>

namespace fw {

namespace {
// Keeps every page as large as the panel.
class PanelWidget : public QWidget {
protected:
    void resizeEvent(QResizeEvent* e) override {
        // Stretches direct child widgets of any kind, so a widget that needs its own size must sit
        // inside a page.
        for (QObject* o : children())
            if (auto* w = qobject_cast<QWidget*>(o)) w->setGeometry(0, 0, e->size().width(), e->size().height());
    }
};
}  // namespace

PagePanel::PagePanel(std::int64_t index) : RectControl(new PanelWidget, index) { SetPanelCount(4); }

PagePanel::~PagePanel() { destroyView(); }

QWidget* PagePanel::page(std::int64_t i) const {
    if (i < 0 || i >= PanelCount())
        throw std::out_of_range("page panel " + Name() + " has no page " + std::to_string(i));
    return pages_[static_cast<std::size_t>(i)];
}

// Counts from 1, unlike page(): with four pages, 1 gives pages_[0], 4 gives pages_[3] and 0
// throws.
QWidget* PagePanel::childArea(std::int64_t tabPanelIndex) {
    if (tabPanelIndex < 1 || tabPanelIndex > PanelCount())
        throw std::out_of_range("page panel " + Name() + " has no page for TabPanelIndex " +
                                std::to_string(tabPanelIndex));
    return pages_[static_cast<std::size_t>(tabPanelIndex - 1)];
}

void PagePanel::SetPanelCount(std::int64_t n) {
    if (n < 1) throw std::out_of_range("a page panel needs at least one page, not " + std::to_string(n));
    while (PanelCount() < n) {
        auto* p = new QWidget(widget());
        // Sized here because resizeEvent reaches a new page only when the panel's size next
        // changes.
        p->setGeometry(0, 0, widget()->width(), widget()->height());
        pages_.push_back(p);
    }
    while (PanelCount() > n) {
        // Deletes the widgets inside the page too, so pointers to them end here.
        delete pages_.back();
        pages_.pop_back();
    }
    // Going from 4 pages to 2 with index 3 shown leaves index 1.
    if (value_ >= n) value_ = n - 1;
    showPage();
}

void PagePanel::SetValue(std::int64_t v) {
    if (v < 0 || v >= PanelCount())
        throw std::out_of_range("page panel " + Name() + " has no page " + std::to_string(v));
    if (v == value_) return;
    value_ = v;
    // Runs before Change, so whatever that calls finds the new page already showing.
    showPage();
    Change(*this);
}

void PagePanel::showPage() {
    for (std::size_t i = 0; i < pages_.size(); ++i)
        pages_[i]->setVisible(static_cast<std::int64_t>(i) == value_);
    // Qt keeps the focus on a hidden widget when it finds no other to move it to; keys must
    // never reach a control of a page that is not shown.
    if (QWidget* focus = QApplication::focusWidget())
        for (std::size_t i = 0; i < pages_.size(); ++i)
            if (static_cast<std::int64_t>(i) != value_ && pages_[i]->isAncestorOf(focus)) focus->clearFocus();
}

bool PagePanel::setKindProperty(std::string_view name, const layout::Value& value) {
    FW_LAYOUT_PAGE_PANEL(FW_CONTROL_SETTER)
    return false;
}

}  // namespace fw
