/*
 * Joins a window model to the top-level Qt widget that shows it. The widget turns Qt's paint,
 * mouse, key, move and close events into calls on the model, which keeps the position, size and
 * limits itself and pushes changes back to the widget. Controls are registered first; the first
 * open() then sets the tab order, tells the controls, raises Event_Open and settles the position
 * before showing anything. The opened, placed, painted and closed flags make their steps happen
 * once and tell the other methods which stage has been reached.
 */
#include "framework/controls/window.h"

#include "framework/controls/keys.h"
#include "framework/controls/text_units.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace fw {

namespace detail {

// The top-level view of a Window: paints the backdrop and hands the window what reaches it.
class WindowWidget : public QWidget {
public:
    explicit WindowWidget(Window& model) : model_(model) {
        setWindowFlag(Qt::FramelessWindowHint);
        setAttribute(Qt::WA_TranslucentBackground);
        // Clicks on keys that take no focus climb to the window looking for a taker; the
        // window must not be one, or the text field would lose its caret and selection.
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        if (!model_.painted_) {
            // Set before the call is queued, so a second paint queues nothing more. The empty
            // function adds no task and only runs those already waiting.
            model_.painted_ = true;
            // Queued, so it runs once the whole first paint has been flushed.
            QTimer::singleShot(0, this, [this] { model_.whenPainted({}); });
        }
        if (!model_.backdrop_) return;
        QPainter p(this);
        model_.backdrop_->draw(p, e->rect());
    }
    // Presses on the background, and on the passive controls that let them through.
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) {
            e->ignore();
            return;
        }
        const QPoint at = e->position().toPoint();
        // Remembers whether the model took the press; without that, moves with the button held
        // raise no Event_MouseDrag.
        dragging_ = guarded([&] { return model_.Event_MouseDown(at.x(), at.y()); });
        e->accept();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!dragging_ || !(e->buttons() & Qt::LeftButton)) return;
        const QPoint at = e->position().toPoint();
        guarded([&] { model_.Event_MouseDrag(at.x(), at.y()); });
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) dragging_ = false;
    }
    void keyPressEvent(QKeyEvent* e) override {
        const std::string key = keyString(*e);
        if (key.empty()) {
            e->ignore();
            return;
        }
        // Only a key the handler consumes is accepted; Qt treats the others as not handled here.
        e->setAccepted(guarded([&] { return model_.Event_KeyDown(key); }));
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        const std::string key = keyString(*e);
        // Qt can report releases for a key that is held down and repeating; skipping them leaves
        // Event_KeyUp for the real release.
        if (!key.empty() && !e->isAutoRepeat()) guarded([&] { model_.Event_KeyUp(key); });
    }
    void moveEvent(QMoveEvent*) override { model_.widgetMoved(x(), y()); }
    void closeEvent(QCloseEvent* e) override {
        // Event_Close returns nothing, so it has no way to refuse the close.
        guarded([this] { model_.widgetClosing(); });
        e->accept();
    }

private:
    Window& model_;
    bool dragging_ = false;
};

}  // namespace detail

namespace {
// A screen reader looks for a window, not a plain area, at the top of the program's tree.
QAccessibleInterface* windowAccessible(const QString&, QObject* object) {
    // The factory is asked about objects of every class; null leaves the others to the remaining
    // factories.
    if (auto* w = dynamic_cast<detail::WindowWidget*>(object)) return new QAccessibleWidget(w, QAccessible::Window);
    return nullptr;
}
}  // namespace

Window::Window() : widget_(new detail::WindowWidget(*this)) {
    // The static makes this run once per process, however many windows are built.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(windowAccessible);
        return true;
    }();
    (void)factoryInstalled;
    detail::installFontSubstitutions();
    widget_->resize(static_cast<int>(width_), static_cast<int>(height_));
}

Window::~Window() {
    // The program's window is gone already: nothing may reach its handlers any more.
    EventSuppressor quiet;
    while (!controls_.empty()) controls_.pop_back();  // later controls first
    // Deleted after the controls, since Qt deletes a widget's children along with it and would
    // take away any control widget still under this one.
    delete widget_;
}

QWidget* Window::widget() const { return widget_; }

// ---- Registry -----------------------------------------------------------------------------

Control& Window::addControl(const std::string& name, std::unique_ptr<Control> control) {
    if (!control) throw ControlError("no control given for \"" + name + "\"");
    if (name.empty()) throw ControlError("a control needs a name");
    auto& members = byName_[name];
    // Checked before anything of the control is stored, so a refused one leaves the registered
    // controls as they were. Members of an array share the name and differ by index.
    for (Control* c : members)
        if (c->Index() == control->Index())
            throw ControlError("a control \"" + name + "\"" +
                               (c->Index() == layout::kNoIndex ? std::string()
                                                               : " index " + std::to_string(c->Index())) +
                               " is registered already");
    Control& c = *control;
    c.name_ = name;
    c.window_ = this;
    // byName_ only points at the control; controls_ owns it and fixes the order used for opening
    // and destruction.
    members.push_back(&c);
    controls_.push_back(std::move(control));
    // Comes last, so attached() finds the name, the window and the registry entry in place.
    c.attached();
    return c;
}

Control& Window::controlByName(const std::string& name) const {
    return controlByNameIndex(name, layout::kNoIndex);
}

Control& Window::controlByNameIndex(const std::string& name, std::int64_t index) const {
    auto it = byName_.find(name);
    if (it != byName_.end())
        for (Control* c : it->second)
            if (c->Index() == index) return *c;
    // The name exists but only with indexes, so the message says what is missing instead of
    // reporting an unknown name.
    if (index == layout::kNoIndex && it != byName_.end() && !it->second.empty())
        throw ControlNotFound(name, index, "\"" + name + "\" is a control array: it needs an index");
    throw ControlNotFound(name, index);
}

RectControl& Window::containerNamed(const std::string& ref) const {
    std::string name = ref;
    std::int64_t index = layout::kNoIndex;
    // "RR$0" splits at the last dollar into name "RR" and index 0; a reference without a dollar
    // looks for the control that has no index.
    if (auto dollar = ref.rfind('$'); dollar != std::string::npos) {
        name = ref.substr(0, dollar);
        const std::string digits = ref.substr(dollar + 1);
        // At most nine digits pass, so stoll cannot overflow; "RR$" and "RR$x" are refused here.
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9)
            throw ControlError("\"" + ref + "\" names no container");
        index = std::stoll(digits);
    }
    Control& c = controlByNameIndex(name, index);
    if (auto* rc = dynamic_cast<RectControl*>(&c)) return *rc;
    throw ControlKindMismatch(name, index, "container", c.kindName());
}

// ---- Records ------------------------------------------------------------------------------

void Window::applyRecord(layout::Target& target, std::string_view record, std::string_view recordName) {
    EventSuppressor quiet;
    layout::apply(target, record, recordName);
}

void Window::applyEntries(layout::Target& target, const std::vector<layout::Entry>& entries) {
    layout::checkNumbers(entries);
    // Both checks see the whole list before the loop sets its first property, so a throw from
    // either comes before any of these changes.
    target.checkEntries(entries, {});
    EventSuppressor quiet;
    for (const layout::Entry& e : entries) target.setLayoutProperty(e.name, e.value);
}

void Window::setLayoutProperty(std::string_view name, const layout::Value& value) {
    auto set = [&]() -> bool {
        FW_LAYOUT_WINDOW(FW_CONTROL_SETTER)
        return false;
    };
    if (!set()) detail::unknownProperty("Window", name);
}

// ---- Properties ---------------------------------------------------------------------------

void Window::SetBackdrop(PicturePtr picture) {
    backdrop_ = std::move(picture);
    widget_->update();
}

namespace {
// Where the platform opens a window nobody has placed: centred on the primary screen's free area.
QPoint defaultPlace(const QWidget* w) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {0, 0};
    QRect r(QPoint(0, 0), w->size());
    // On a free area of 1920 by 1080 at the origin, a 660 by 460 window gets its corner at (630,
    // 310).
    r.moveCenter(screen->availableGeometry().center());
    return r.topLeft();
}
}  // namespace

// Turns the default place into the window's own, both coordinates at once. With a default of (630,
// 310), SetLeft(100) therefore gives (100, 310) and not (100, 0).
void Window::placeOnce() {
    if (placed_) return;
    const QPoint d = defaultPlace(widget_);
    left_ = d.x();
    top_ = d.y();
    placed_ = true;
}

// Until the window is placed this is worked out on each call, so it follows changes of the
// widget's size and of the screen.
std::int64_t Window::Left() const { return placed_ ? left_ : defaultPlace(widget_).x(); }
std::int64_t Window::Top() const { return placed_ ? top_ : defaultPlace(widget_).y(); }

void Window::SetLeft(std::int64_t v) {
    placeOnce();
    left_ = v;
    widget_->move(static_cast<int>(left_), static_cast<int>(top_));
}

void Window::SetTop(std::int64_t v) {
    placeOnce();
    top_ = v;
    widget_->move(static_cast<int>(left_), static_cast<int>(top_));
}

void Window::widgetMoved(std::int64_t x, std::int64_t y) {
    // Qt reports a move before the window was first placed; that is no place of the window's.
    if (!placed_) return;
    // Stored without calling move() again: the widget is there already, and this is how Left() and
    // Top() follow a window the user drags.
    left_ = x;
    top_ = y;
}

void Window::SetWidth(std::int64_t v) {
    // A minimum set above the maximum wins rather than reach std::clamp with its bounds crossed.
    width_ = std::clamp(v, minWidth_, std::max(minWidth_, maxWidth_));
    widget_->resize(static_cast<int>(width_), static_cast<int>(height_));
    if (!resizeable_) widget_->setFixedSize(widget_->size());
}

void Window::SetHeight(std::int64_t v) {
    // With a minimum of 500 and a maximum of 400 both bounds become 500, so any height asked for
    // ends as 500.
    height_ = std::clamp(v, minHeight_, std::max(minHeight_, maxHeight_));
    widget_->resize(static_cast<int>(width_), static_cast<int>(height_));
    if (!resizeable_) widget_->setFixedSize(widget_->size());
}

void Window::SetMinimumWidth(std::int64_t v) { minWidth_ = v; widget_->setMinimumWidth(static_cast<int>(v)); }
void Window::SetMinimumHeight(std::int64_t v) { minHeight_ = v; widget_->setMinimumHeight(static_cast<int>(v)); }
// Qt takes no maximum above QWIDGETSIZE_MAX, so the widget gets the capped figure while maxWidth_
// keeps v as given.
void Window::SetMaximumWidth(std::int64_t v) { maxWidth_ = v; widget_->setMaximumWidth(static_cast<int>(std::min<std::int64_t>(v, QWIDGETSIZE_MAX))); }
void Window::SetMaximumHeight(std::int64_t v) { maxHeight_ = v; widget_->setMaximumHeight(static_cast<int>(std::min<std::int64_t>(v, QWIDGETSIZE_MAX))); }

void Window::SetResizeable(bool v) {
    resizeable_ = v;
    if (!v) {
        widget_->setFixedSize(static_cast<int>(width_), static_cast<int>(height_));
    } else {
        // setFixedSize overwrote both of the widget's limits, so they are restored from the
        // model's own figures.
        widget_->setMinimumSize(static_cast<int>(minWidth_), static_cast<int>(minHeight_));
        widget_->setMaximumSize(static_cast<int>(std::min<std::int64_t>(maxWidth_, QWIDGETSIZE_MAX)),
                                static_cast<int>(std::min<std::int64_t>(maxHeight_, QWIDGETSIZE_MAX)));
    }
}

void Window::SetTitle(const std::string& v) {
    title_ = v;
    widget_->setWindowTitle(detail::toQ(v));
}

// ---- Operations ---------------------------------------------------------------------------

void Window::applyTabOrder() {
    // Within one container (and page) the focus follows TabIndex; containers keep the order
    // in which they were created.
    std::vector<RectControl*> placed;
    std::vector<QWidget*> parents;
    for (auto& c : controls_)
        if (auto* rc = dynamic_cast<RectControl*>(c.get()); rc && rc->widget()) {
            placed.push_back(rc);
            QWidget* parent = rc->widget()->parentWidget();
            // Parents are listed in the order their first control was created, and that position
            // is the rank used below.
            if (std::find(parents.begin(), parents.end(), parent) == parents.end()) parents.push_back(parent);
        }
    auto rank = [&](RectControl* c) {
        return std::find(parents.begin(), parents.end(), c->widget()->parentWidget()) - parents.begin();
    };
    // Sorts by parent, then TabIndex; being stable, it keeps creation order for equal indexes. If
    // A (index 2) and C (index 1) sit in the window and B (index 1) in a page, created as A, B, C,
    // the order is C, A, B.
    std::stable_sort(placed.begin(), placed.end(), [&](RectControl* a, RectControl* b) {
        const auto ra = rank(a), rb = rank(b);
        return ra != rb ? ra < rb : a->TabIndex() < b->TabIndex();
    });
    QWidget* previous = nullptr;
    for (RectControl* c : placed) {
        QWidget* w = c->widget();
        // Widgets that Tab does not reach are left out; previous stays at the last one it does, so
        // the chain links across them.
        if (!(w->focusPolicy() & Qt::TabFocus)) continue;
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

void Window::open() {
    if (!opened_) {
        // Set before the calls below, because Timer::isRunning() asks isOpen() from
        // windowOpened(), and because an open() called from Event_Open must not start this block
        // again.
        opened_ = true;
        applyTabOrder();
        for (auto& c : controls_) c->windowOpened();
        // Runs before the placing below, so a position set in Event_Open stands and the default is
        // not used.
        Event_Open();
        // Placed by us, not left to the platform, so the model knows the place from the start.
        if (!placed_) {
            placeOnce();
            widget_->move(static_cast<int>(left_), static_cast<int>(top_));
        }
    }
    widget_->show();
    widget_->activateWindow();
}

void Window::whenPainted(std::function<void()> f) {
    if (f) afterPaint_.push_back(std::move(f));
    if (!painted_) return;
    std::vector<std::function<void()>> due;
    // Taken out of the member first: a task may call whenPainted itself, which changes afterPaint_
    // and would upset a loop running over it. Such a nested call runs its function at once, before
    // the remaining tasks here.
    due.swap(afterPaint_);
    for (auto& task : due) detail::guarded([&] { task(); });
}

void Window::Minimize() { widget_->showMinimized(); }

void Window::widgetClosing() {
    if (closed_) return;
    // Close() and the widget's closeEvent both come through here, and whichever is first raises
    // the event. Set before the call, so a handler that calls Close() does not raise it again.
    closed_ = true;
    Event_Close();
}

void Window::Close() {
    widgetClosing();
    // Hidden, not destroyed: the widget lives until the Window does.
    widget_->hide();
}

bool Window::startSystemMove() {
    // Null until Qt has created the native window, as before the first show; the answer is then
    // false.
    QWindow* w = widget_->windowHandle();
    return w && w->startSystemMove();
}

void Window::processEvents() {
    QCoreApplication::sendPostedEvents();
    // Without WaitForMoreEvents this returns when nothing is pending instead of blocking.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace fw
