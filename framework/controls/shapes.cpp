/*
 * Implements four controls as pairs of a model and a Qt widget. A setter that affects the view
 * stores its value in the model, then pushes it into the widget or calls Invalidate, and the
 * painted widgets read the model back when they draw. The canvas also turns mouse events into its
 * own events, with pressTaken_ linking a press to the drags and release that follow. Label and
 * canvas install accessibility factories, whose interfaces read the live widget or model. Each
 * destructor calls destroyView while the fields its widget refers to still exist.
 */
#include "framework/controls/shapes.h"

#include "framework/controls/accessible.h"
#include "framework/controls/label_text.h"
#include "framework/controls/text_units.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <memory>
#include <tuple>

namespace fw {

using detail::asBool;
using detail::asColour;
using detail::asDouble;
using detail::asInteger;
using detail::asText;

// ---- Label --------------------------------------------------------------------------------

// Keeps QLabel for its text and accessibility, but sets the text itself (see LabelText).
class LabelWidget : public QLabel {
public:
    // The text as set in the box, made again only when what it depends on has changed.
    const detail::LabelText& set() {
        const qreal dpr = devicePixelRatioF();
        // Everything the layout is built from is in the key, the pixel ratio too, so a move to a
        // screen of another density makes the text anew.
        auto key = std::make_tuple(text(), font().key(), size(), static_cast<int>(alignment()),
                                   wordWrap(), dpr);
        if (!set_ || key != key_) {
            set_ = std::make_unique<detail::LabelText>(text(), font(), size(), alignment(), wordWrap(), dpr);
            // The new key is stored only after the layout is built: if building throws, the old
            // pair still matches.
            key_ = std::move(key);
        }
        return *set_;
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        if (textInteractionFlags() != Qt::NoTextInteraction) {
            QLabel::paintEvent(e);  // selection needs the label's own text control
            return;
        }
        const detail::LabelText& text = set();
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        text.draw(p);
    }

private:
    std::tuple<QString, QString, QSize, int, bool, qreal> key_;
    std::unique_ptr<detail::LabelText> set_;
};

namespace {

// A label as a screen reader sees it: its text, as shown.
class LabelAccessible : public detail::ViewAccessible {
public:
    explicit LabelAccessible(QLabel* w) : ViewAccessible(w, QAccessible::StaticText) {}
    // An accessible name set on the widget wins; otherwise the label's whole text is the name,
    // even where the box shows it shortened.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<QLabel*>(widget())->text();
        return ViewAccessible::text(t);
    }
};

QAccessibleInterface* labelAccessible(const QString&, QObject* object) {
    // LabelWidget has no meta-object of its own, so the class name passed in cannot tell it from a
    // plain QLabel; the cast can. Null leaves the object to other factories.
    if (auto* w = dynamic_cast<LabelWidget*>(object)) return new LabelAccessible(w);
    return nullptr;
}

}  // namespace

Label::Label(std::int64_t index) : RectControl(new LabelWidget, index) {
    detail::installAccessibleFactory(labelAccessible);
    label_ = static_cast<QLabel*>(widget());
    // QLabel would otherwise guess at rich text and could swallow tags in the caption.
    label_->setTextFormat(Qt::PlainText);
    applyFont(resolvedFont());
    SetTextAlignment(0);
    SetTextColor(textColor_);
    // QLabel's own default would take link clicks and draw the text itself.
    SetSelectable(selectable_);
}

Label::~Label() { destroyView(); }

void Label::SetText(const std::string& v) {
    // The text is kept as given, so Text() returns it unchanged: for "A&&B" the model holds "A&&B"
    // and the label "A&B".
    text_ = v;
    // QLabel tells assistive technology of its new text (its accessible name) itself.
    label_->setText(detail::withLineBreaks(detail::shownAmpersands(v)));
}

Label::Shown Label::shown() const {
    // Asks for the same layout that painting uses, made now if stale, so the answer holds before
    // the first paint too.
    const detail::LabelText& set = static_cast<LabelWidget*>(label_)->set();
    Shown drawn{{}, set.pixelSize()};
    for (const QString& line : set.lines()) drawn.lines.push_back(detail::fromQ(line));
    return drawn;
}

void Label::SetTextAlignment(std::int64_t v) {
    textAlignment_ = v;
    Qt::Alignment h = v == 2 ? Qt::AlignHCenter : v == 3 ? Qt::AlignRight : Qt::AlignLeft;
    label_->setAlignment(h | Qt::AlignTop);
}

void Label::SetTextColor(const layout::Colour& v) {
    textColor_ = v;
    QPalette pal = label_->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::WindowText, detail::toQColor(v));
    label_->setPalette(pal);
}

void Label::SetMultiline(bool v) {
    multiline_ = v;
    label_->setWordWrap(v);
}

void Label::SetSelectable(bool v) {
    selectable_ = v;
    // This also picks who paints: a selectable label is drawn by QLabel, the others by LabelText.
    label_->setTextInteractionFlags(v ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
}

bool Label::setKindProperty(std::string_view name, const layout::Value& value) {
    FW_LAYOUT_LABEL(FW_CONTROL_SETTER)
    return false;
}

// ---- Rectangle ----------------------------------------------------------------------------

class RectangleWidget : public QWidget {
public:
    explicit RectangleWidget(Rectangle& model) : model_(model) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QRectF r = rect();
        p.fillRect(r, detail::toQColor(model_.fillColor_));
        const qreal t = model_.borderThickness_;
        if (t <= 0) return;
        const QColor tl = detail::toQColor(model_.topLeftColor_);
        const QColor br = detail::toQColor(model_.bottomRightColor_);
        // Later strips cover earlier ones, so the top right and bottom left corners take the
        // bottom right colour: at width 10 and thickness 2, the right strip repaints x 8 to 10 of
        // the top one.
        p.fillRect(QRectF(0, 0, r.width(), t), tl);
        p.fillRect(QRectF(0, 0, t, r.height()), tl);
        p.fillRect(QRectF(0, r.height() - t, r.width(), t), br);
        p.fillRect(QRectF(r.width() - t, 0, t, r.height()), br);
    }

private:
    Rectangle& model_;
};

// The model is not yet constructed when its widget is made, so the widget's constructor may keep
// the reference but must not read through it.
Rectangle::Rectangle(std::int64_t index) : RectControl(new RectangleWidget(*this), index) {}

Rectangle::~Rectangle() { destroyView(); }

void Rectangle::SetBorderThickness(double v) { borderThickness_ = v; Invalidate(); }
void Rectangle::SetFillColor(const layout::Colour& v) { fillColor_ = v; Invalidate(); }
void Rectangle::SetTopLeftColor(const layout::Colour& v) { topLeftColor_ = v; Invalidate(); }
void Rectangle::SetBottomRightColor(const layout::Colour& v) { bottomRightColor_ = v; Invalidate(); }

bool Rectangle::setKindProperty(std::string_view name, const layout::Value& value) {
    FW_LAYOUT_RECTANGLE(FW_CONTROL_SETTER)
    return false;
}

// ---- RoundRectangle -----------------------------------------------------------------------

class RoundRectangleWidget : public QWidget {
public:
    explicit RoundRectangleWidget(RoundRectangle& model) : model_(model) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal t = model_.borderThickness_;
        // A pen is centred on its path, so the box is inset by half the thickness to keep the
        // stroke inside: 100 by 40 with thickness 4 gives a path of 96 by 36 at (2, 2).
        const QRectF r = QRectF(rect()).adjusted(t / 2, t / 2, -t / 2, -t / 2);
        p.setBrush(detail::toQColor(model_.fillColor_));
        // Zero needs NoPen, since Qt draws a pen of width 0 as a one-pixel line.
        if (t > 0) p.setPen(QPen(detail::toQColor(model_.borderColor_), t));
        else p.setPen(Qt::NoPen);
        // The model holds the full axes of the corner ellipse, Qt wants radii: 16 becomes 8.
        p.drawRoundedRect(r, model_.cornerWidth_ / 2, model_.cornerHeight_ / 2);
    }

private:
    RoundRectangle& model_;
};

RoundRectangle::RoundRectangle(std::int64_t index) : RectControl(new RoundRectangleWidget(*this), index) {}

RoundRectangle::~RoundRectangle() { destroyView(); }

void RoundRectangle::SetBorderThickness(double v) { borderThickness_ = v; Invalidate(); }
void RoundRectangle::SetFillColor(const layout::Colour& v) { fillColor_ = v; Invalidate(); }
void RoundRectangle::SetBorderColor(const layout::Colour& v) { borderColor_ = v; Invalidate(); }
void RoundRectangle::SetCornerWidth(double v) { cornerWidth_ = v; Invalidate(); }
void RoundRectangle::SetCornerHeight(double v) { cornerHeight_ = v; Invalidate(); }

bool RoundRectangle::setKindProperty(std::string_view name, const layout::Value& value) {
    FW_LAYOUT_ROUND_RECTANGLE(FW_CONTROL_SETTER)
    return false;
}

// ---- Canvas -------------------------------------------------------------------------------

class CanvasWidget : public QWidget {
public:
    explicit CanvasWidget(Canvas& model) : model_(model) {
        setAttribute(Qt::WA_NoMousePropagation);
        setFocusPolicy(Qt::NoFocus);
    }
    Canvas& model() const { return model_; }

protected:
    void paintEvent(QPaintEvent* e) override {
        if (!model_.backdrop_) return;
        QPainter p(this);
        model_.backdrop_->draw(p, e->rect());
    }
    void enterEvent(QEnterEvent*) override {
        detail::guarded([this] { model_.MouseEnter(model_); });
    }
    void leaveEvent(QEvent*) override {
        detail::guarded([this] { model_.MouseExit(model_); });
    }
    void mousePressEvent(QMouseEvent* e) override {
        e->accept();
        if (e->button() != Qt::LeftButton) return;
        const QPoint at = e->position().toPoint();
        // The handler's answer decides whether drags and the release are reported; a refused press
        // stays silent until the next one.
        model_.pressTaken_ = detail::guarded([&] { return model_.MouseDown(model_, at.x(), at.y()); });
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        e->accept();
        // A move event has no button of its own, so the held buttons are asked.
        if (!model_.pressTaken_ || !(e->buttons() & Qt::LeftButton)) return;
        const QPoint at = e->position().toPoint();
        detail::guarded([&] { model_.MouseDrag(model_, at.x(), at.y()); });
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        e->accept();
        if (e->button() != Qt::LeftButton || !model_.pressTaken_) return;
        // Cleared before the handler runs, so that mouse events processed from inside it find the
        // press ended.
        model_.pressTaken_ = false;
        const QPoint at = e->position().toPoint();
        detail::guarded([&] { model_.MouseUp(model_, at.x(), at.y()); });
    }

private:
    Canvas& model_;
};

namespace {

// A canvas as a screen reader sees it: a picture, or a button or switch with a press action.
class CanvasAccessible : public detail::ViewAccessible {
public:
    CanvasAccessible(QWidget* w, Canvas& model) : ViewAccessible(w, roleOf(model)), model_(model) {}
    // Worked out anew at each call, as the role can be set after this interface was made.
    QAccessible::Role role() const override { return roleOf(model_); }
    QAccessible::State state() const override {
        QAccessible::State s = ViewAccessible::state();
        if (model_.accessibleRole() == Canvas::AccessibleRole::Switch) {
            s.checkable = true;
            s.checked = model_.accessibleChecked();
        }
        return s;
    }
    QStringList actionNames() const override {
        QStringList names = ViewAccessible::actionNames();
        if (model_.accessibleRole() != Canvas::AccessibleRole::Picture) names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& name) override {
        if (name == pressAction() && model_.accessibleRole() != Canvas::AccessibleRole::Picture) {
            // press() does not check for a disabled canvas, so it is checked here; the request is
            // then dropped, not passed to the base.
            if (widget()->isEnabled()) model_.press();
            return;
        }
        ViewAccessible::doAction(name);
    }

private:
    static QAccessible::Role roleOf(const Canvas& c) {
        switch (c.accessibleRole()) {
            case Canvas::AccessibleRole::Button: return QAccessible::Button;
            case Canvas::AccessibleRole::Switch: return QAccessible::CheckBox;
            case Canvas::AccessibleRole::Picture: break;
        }
        return QAccessible::Graphic;
    }
    Canvas& model_;
};

QAccessibleInterface* canvasAccessible(const QString&, QObject* object) {
    if (auto* w = dynamic_cast<CanvasWidget*>(object)) return new CanvasAccessible(w, w->model());
    return nullptr;
}

}  // namespace

Canvas::Canvas(std::int64_t index) : RectControl(new CanvasWidget(*this), index) {
    detail::installAccessibleFactory(canvasAccessible);
}

void Canvas::setAccessibleChecked(bool on) {
    if (on == accessibleChecked_) return;
    // Stored before the event goes out, so that a reader asking state() in answer gets the new
    // value.
    accessibleChecked_ = on;
    if (!widget()) return;
    QAccessible::State changed;
    // Here the flag means that the checked state changed, not that it is on, so it is set for
    // switching off too.
    changed.checked = true;
    QAccessibleStateChangeEvent event(widget(), changed);
    QAccessible::updateAccessibility(&event);
}

void Canvas::press() {
    // Halves are cut to whole units: 101 by 31 is pressed at (50, 15).
    const std::int64_t x = Width() / 2, y = Height() / 2;
    detail::guarded([&] {
        // As with the mouse, the release follows only a press that was taken. pressTaken_ is left
        // alone, so a mouse press under way is not upset.
        if (MouseDown(*this, x, y)) MouseUp(*this, x, y);
    });
}

Canvas::~Canvas() { destroyView(); }

void Canvas::SetBackdrop(PicturePtr picture) {
    backdrop_ = std::move(picture);
    Invalidate();
}

void Canvas::SetAllowFocus(bool v) {
    allowFocus_ = v;
    // StrongFocus takes focus by Tab and by click; switching off returns to the constructor's
    // policy.
    widget()->setFocusPolicy(v ? Qt::StrongFocus : Qt::NoFocus);
}

void Canvas::windowOpened() { Open(*this); }

bool Canvas::setKindProperty(std::string_view name, const layout::Value& value) {
    FW_LAYOUT_CANVAS(FW_CONTROL_SETTER)
    return false;
}

}  // namespace fw
