/*
 * Stores the properties that text controls share and carries changes to the widget. A setter
 * writes its field first and then calls a hook, because the hooks take no argument and read the
 * stored value. The colours need no subclass: applyColours writes both of them into the widget's
 * palette.
 */
#include "framework/controls/text_edit.h"

#include "framework/controls/text_units.h"

#include <QPalette>
#include <QWidget>

namespace fw {

Qt::Alignment detail::horizontal(std::int64_t alignment) {
    // Values other than 2 and 3 fall back to left, so 0 and 1 look the same.
    return alignment == 2 ? Qt::AlignHCenter : alignment == 3 ? Qt::AlignRight : Qt::AlignLeft;
}

void TextEditBase::SetBackgroundColor(const layout::Colour& v) {
    backgroundColor_ = v;
    applyColours();
}
void TextEditBase::SetTextColor(const layout::Colour& v) {
    textColor_ = v;
    applyColours();
}
void TextEditBase::SetHasBorder(bool v) {
    hasBorder_ = v;
    applyBorder();
}
void TextEditBase::SetReadOnly(bool v) {
    readOnly_ = v;
    applyReadOnly();
}
void TextEditBase::SetTextAlignment(std::int64_t v) {
    textAlignment_ = v;
    applyAlignment();
}
void TextEditBase::SetAllowTabs(bool v) {
    allowTabs_ = v;
    applyTabs();
}
void TextEditBase::SetMaximumCharactersAllowed(std::int64_t v) {
    // A negative limit is stored as 0, which means no limit: -5 becomes 0.
    maxChars_ = v < 0 ? 0 : v;
    applyMaxChars();
}

void TextEditBase::applyColours() {
    QWidget* w = widget();
    QPalette pal = w->palette();
    // A disabled field keeps its colours: the memo is disabled whenever the pointer is
    // elsewhere and must stay readable.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Base, detail::toQColor(backgroundColor_));
        pal.setColor(group, QPalette::Text, detail::toQColor(textColor_));
    }
    w->setPalette(pal);
}

}  // namespace fw
