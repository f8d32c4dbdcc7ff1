#include "framework/controls/buttons.h"

#include "framework/controls/accessible.h"
#include "framework/controls/label_text.h"
#include "framework/controls/text_units.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QRadioButton>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

namespace fw {

using detail::asBool;
using detail::asColour;
using detail::asInteger;
using detail::asText;

// ---- GroupBox -----------------------------------------------------------------------------

GroupBox::GroupBox(std::int64_t index) : RectControl(new QGroupBox, index) {
    box_ = static_cast<QGroupBox*>(widget());
    applyFont(resolvedFont());
}

GroupBox::~GroupBox() { destroyView(); }

void GroupBox::SetCaption(const std::string& v) {
    caption_ = v;
    box_->setTitle(detail::buttonText(v));
}

bool GroupBox::setKindProperty(std::string_view name, const layout::Value& value) {
    FW_LAYOUT_GROUP_BOX(FW_CONTROL_SETTER)
    return false;
}

// ---- RadioButton --------------------------------------------------------------------------

namespace {

// The whole box the layout gives a radio button is the button: clicks anywhere in it count,
// and the accessible rectangle is the box, not only the indicator.
class WholeBoxStyle : public QProxyStyle {
public:
    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* w) const override {
        if (element == SE_RadioButtonClickRect && option) return option->rect;
        return QProxyStyle::subElementRect(element, option, w);
    }
};

// Takes no keyboard focus (the layouts give radio buttons none), so keys, arrows too, go on to
// the window's own handler instead of moving the selection.
class RadioWidget : public QRadioButton {
public:
    RadioWidget() {
        static WholeBoxStyle* style = [] {
            auto* s = new WholeBoxStyle;
            s->setParent(qApp);
            return s;
        }();
        setStyle(style);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        switch (e->key()) {
            case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down:
                e->ignore();
                return;
            default:
                QRadioButton::keyPressEvent(e);
        }
    }
};

// A radio button as a screen reader sees it. Its action is a click: the button becomes
// selected and the program hears of it, as from the mouse (Qt's own only checks the button).
class RadioAccessible : public detail::ViewAccessible {
public:
    explicit RadioAccessible(QRadioButton* w) : ViewAccessible(w, QAccessible::RadioButton) {}
    QString text(QAccessible::Text t) const override {
        QString s = ViewAccessible::text(t);
        if (t == QAccessible::Name && s.isEmpty()) s = QString(button()->text()).replace("&&", "&");
        return s;
    }
    QAccessible::State state() const override {
        QAccessible::State s = ViewAccessible::state();
        s.checkable = true;
        s.checked = button()->isChecked();
        s.pressed = button()->isDown();
        return s;
    }
    QStringList actionNames() const override {
        QStringList names = ViewAccessible::actionNames();
        if (widget()->isEnabled()) names.prepend(toggleAction());
        return names;
    }
    void doAction(const QString& name) override {
        if (name == toggleAction() || name == pressAction()) {
            if (widget()->isEnabled()) button()->click();
            return;
        }
        ViewAccessible::doAction(name);
    }

private:
    QRadioButton* button() const { return static_cast<QRadioButton*>(widget()); }
};

QAccessibleInterface* radioAccessible(const QString&, QObject* object) {
    if (auto* w = dynamic_cast<RadioWidget*>(object)) return new RadioAccessible(w);
    return nullptr;
}

}  // namespace

RadioButton::RadioButton(std::int64_t index) : RectControl(new RadioWidget, index) {
    detail::installAccessibleFactory(radioAccessible);
    button_ = static_cast<QRadioButton*>(widget());
    button_->setAttribute(Qt::WA_NoMousePropagation);
    applyFont(resolvedFont());
    // The widget decides exclusivity; the model follows every change of its check state.
    QObject::connect(button_, &QAbstractButton::toggled, button_, [this](bool on) { value_ = on; });
    QObject::connect(button_, &QAbstractButton::clicked, button_, [this] {
        detail::guarded([this] {
            if (Enabled()) Action(*this);
        });
    });
}

RadioButton::~RadioButton() { destroyView(); }

void RadioButton::SetCaption(const std::string& v) {
    caption_ = v;
    button_->setText(detail::buttonText(v));
}

void RadioButton::SetValue(bool v) {
    const bool was = value_;
    if (v) {
        button_->setChecked(true);
    } else {
        // An exclusive button refuses to be cleared directly.
        button_->setAutoExclusive(false);
        button_->setChecked(false);
        button_->setAutoExclusive(true);
    }
    value_ = v;
    if (v && !was) Action(*this);
}

bool RadioButton::setKindProperty(std::string_view name, const layout::Value& value) {
    FW_LAYOUT_RADIO_BUTTON(FW_CONTROL_SETTER)
    return false;
}

// ---- BevelButton --------------------------------------------------------------------------

class BevelWidget : public QAbstractButton {
public:
    explicit BevelWidget(BevelButton& model) : model_(model) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool pressed = model_.value_ || isDown();
        QColor base = model_.hasBackgroundColor_ ? detail::toQColor(model_.backgroundColor_)
                                                 : QColor(232, 232, 232);
        if (pressed) base = base.darker(135);
        const qreal radius = model_.bevelStyle_ == 0 ? 1.5 : model_.bevelStyle_ == 2 ? 4.0 : 6.0;
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, pressed ? base : base.lighter(112));
        g.setColorAt(1, pressed ? base.lighter(108) : base.darker(108));
        p.setPen(QPen(base.darker(170), 1));
        p.setBrush(g);
        p.drawRoundedRect(r, radius, radius);

        QRect content = rect().adjusted(4, 2, -4, -2);
        if (model_.icon_) {
            const QPixmap& pm = model_.icon_->pixmap(devicePixelRatioF());
            const QSizeF size = pm.deviceIndependentSize();
            const QPointF at(content.center().x() - size.width() / 2 + model_.iconDeltaX_,
                             content.center().y() - size.height() / 2 + model_.iconDeltaY_);
            p.drawPixmap(at, pm);
        }
        QColor text = detail::toQColor(model_.textColor_);
        // A caption in the colour of its own key would be invisible: keep it readable.
        auto luma = [](const QColor& c) { return 0.299 * c.redF() + 0.587 * c.greenF() + 0.114 * c.blueF(); };
        if (std::abs(luma(text) - luma(base)) < 0.25)
            text = luma(base) < 0.5 ? QColor(240, 240, 240) : QColor(20, 20, 20);
        if (!isEnabled()) text.setAlphaF(0.35f);
        p.setPen(text);
        p.setFont(fitted(font(), this->text(), content.width() - 2));
        int align = Qt::AlignVCenter | Qt::TextShowMnemonic;
        switch (model_.captionAlignment_) {
            case 2: align |= Qt::AlignRight; break;
            case 3: align |= Qt::AlignHCenter; break;
            default: align |= Qt::AlignLeft; break;
        }
        if (pressed) content.translate(0, 1);
        p.drawText(content, align, this->text());
    }

private:
    // The font at which the caption fits the room (one clear pixel on each side of the clipped
    // content, so no glyph is cut): the key's own font where it fits, a smaller size where the
    // substitute font's glyphs are wider than those the key was laid out for.
    static QFont fitted(const QFont& f, const QString& caption, int room) {
        constexpr qreal kSmallest = 5;
        return detail::fittedFont(f, room, kSmallest, [&caption](const QFont& font) {
            return QFontMetricsF(font).size(Qt::TextShowMnemonic, caption).width();
        });
    }

    BevelButton& model_;
};

BevelButton::BevelButton(std::int64_t index) : RectControl(new BevelWidget(*this), index) {
    auto* w = static_cast<BevelWidget*>(widget());
    w->setAttribute(Qt::WA_NoMousePropagation);
    w->setFocusPolicy(Qt::NoFocus);
    applyFont(resolvedFont());
    QObject::connect(w, &QAbstractButton::clicked, w, [this] {
        detail::guarded([this] {
            if (Enabled()) Action(*this);
        });
    });
}

BevelButton::~BevelButton() { destroyView(); }

void BevelButton::changed() {
    if (widget()) widget()->update();
}

void BevelButton::SetCaption(const std::string& v) {
    caption_ = v;
    static_cast<QAbstractButton*>(widget())->setText(detail::buttonText(v));
}

void BevelButton::SetValue(bool v) {
    if (v == value_) return;
    value_ = v;
    changed();
}

void BevelButton::SetIcon(PicturePtr picture) {
    icon_ = std::move(picture);
    changed();
}

void BevelButton::SetAllowFocus(bool v) {
    allowFocus_ = v;
    widget()->setFocusPolicy(v ? Qt::StrongFocus : Qt::NoFocus);
}

void BevelButton::SetHasBackgroundColor(bool v) { hasBackgroundColor_ = v; changed(); }
void BevelButton::SetBackgroundColor(const layout::Colour& v) { backgroundColor_ = v; changed(); }
void BevelButton::SetTextColor(const layout::Colour& v) { textColor_ = v; changed(); }
void BevelButton::SetCaptionAlignment(std::int64_t v) { captionAlignment_ = v; changed(); }
void BevelButton::SetBevelStyle(std::int64_t v) { bevelStyle_ = v; changed(); }

bool BevelButton::setKindProperty(std::string_view name, const layout::Value& value) {
    FW_LAYOUT_BEVEL_BUTTON(FW_CONTROL_SETTER)
    return false;
}

}  // namespace fw
