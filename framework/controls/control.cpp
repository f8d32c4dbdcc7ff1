#include "framework/controls/control.h"

#include "framework/controls/edit_commands.h"
#include "framework/controls/text_units.h"
#include "framework/controls/window.h"

#include <QApplication>

#include <cmath>

namespace fw {

namespace {
// Gives "RR" index 0 for an array member, and just the quoted name when the index is kNoIndex.
std::string describe(const std::string& name, std::int64_t index) {
    std::string s = "\"" + name + "\"";
    if (index != layout::kNoIndex) s += " index " + std::to_string(index);
    return s;
}
}  // namespace

// The base class is initialised before name_, so describe() still reads the full name; the move
// empties the parameter only afterwards.
ControlNotFound::ControlNotFound(std::string name, std::int64_t index)
    : ControlError("no control " + describe(name, index) + " in the window"),
      name_(std::move(name)), index_(index) {}

ControlNotFound::ControlNotFound(std::string name, std::int64_t index, const std::string& message)
    : ControlError(message), name_(std::move(name)), index_(index) {}

ControlKindMismatch::ControlKindMismatch(const std::string& name, std::int64_t index,
                                         const std::string& wanted, const std::string& actual)
    : ControlError("control " + describe(name, index) + " is a " + actual + ", not a " + wanted) {}

// ---- Control ------------------------------------------------------------------------------

Control::Control(std::int64_t index) : index_(index) {
    detail::installFontSubstitutions();
    detail::installEditCommands();
}

Control::~Control() = default;

void Control::SetName(const std::string& name) {
    // Before registration window_ is null and any name is accepted; afterwards only the registered
    // name passes, which makes a repeated entry harmless.
    if (window_ && name != name_)
        throw ControlError("the record names \"" + name + "\" but the control is registered as " +
                           describe(name_, index_));
    name_ = name;
}

void Control::SetIndex(std::int64_t index) {
    if (window_ && index != index_)
        throw ControlError("the record gives index " + std::to_string(index) +
                           " but the control is registered as " + describe(name_, index_));
    index_ = index;
}

// ---- RectControl --------------------------------------------------------------------------

RectControl::RectControl(QWidget* view, std::int64_t index) : Control(index), widget_(view) {}

// For a kind whose own destructor has already called destroyView(), this call finds no view and
// does nothing.
RectControl::~RectControl() { destroyView(); }

void RectControl::destroyView() {
    // The view may already be gone: a Qt parent deletes its children, and the QPointer then reads
    // null.
    if (!widget_) return;
    QWidget* w = widget_;
    // Cleared before the delete, so that anything called back while the widget is dying sees a
    // control without a view.
    widget_ = nullptr;
    // Only the control's own connections (made with the widget as their context): others, such
    // as the accessibility cache's watch for the widget's end, must still hear of it.
    QObject::disconnect(w, nullptr, w, nullptr);
    delete w;
}

// Until now placement() had no window to ask, so this is the first time the view gets a parent.
void RectControl::attached() { place(); }

RectControl::Placement RectControl::placement(const std::string& initialParent,
                                              std::int64_t tabPanelIndex) const {
    // Works out the parent and its origin without changing the control, and throws if the
    // container is unknown or unfit. Without a window the parent stays null and the origin 0,0,
    // which place() takes as "keep the present parent".
    Placement p;
    if (Window* win = window()) {
        if (initialParent.empty()) {
            p.parent = win->widget();
        } else {
            RectControl& c = win->containerNamed(initialParent);
            // Tested here as well as in checkEntries() because the setters can also be called
            // outside a record.
            if (const std::string why = selfContainer(c, initialParent); !why.empty())
                throw ControlError(describe(Name(), Index()) + ": " + why);
            p.parent = c.childArea(tabPanelIndex);
            // The container's origin is taken off later: a control with Left 130 in a container
            // with Left 100 is put at x 30 of its parent.
            p.x = c.Left();
            p.y = c.Top();
        }
    }
    return p;
}

// A view that became its own ancestor would send Qt's reparenting round the loop for ever.
std::string RectControl::selfContainer(const RectControl& c,
                                       const std::string& initialParent) const {
    const char* why = nullptr;
    if (&c == this) why = "is the control itself";
    // Climbs from the container's view through its Qt parents; meeting this control's view means
    // the container lies somewhere inside it. The walk is skipped when the container is the
    // control itself, so that case keeps its own message.
    for (const QWidget* w = c.widget_; w && !why; w = w->parentWidget())
        if (w == widget_) why = "lies inside the control";
    if (!why) return {};
    return "InitialParent \"" + initialParent + "\" " + why + "; a control cannot hold itself";
}

void RectControl::checkEntries(const std::vector<layout::Entry>& entries,
                               std::string_view recordName) const {
    const Window* win = window();
    if (!win) return;
    // Runs over the entries before they are applied, passing the position of the offending one to
    // the error. Entries that hold no text are left alone here, and an empty text means the
    // window, which needs no test.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto* ref = std::get_if<std::string>(&entries[i].value);
        if (entries[i].name != "InitialParent" || !ref || ref->empty()) continue;
        // An unknown container is refused here too, by the lookup, before anything is set.
        if (const std::string why = selfContainer(win->containerNamed(*ref), *ref); !why.empty())
            throw layout::LayoutError(std::string(recordName), int(i), why);
    }
}

void RectControl::place() { place(placement(initialParent_, tabPanelIndex_)); }

void RectControl::place(const Placement& p) {
    if (!widget_) return;
    // Reparenting only on a real change keeps a mere move from raising the control above its
    // siblings.
    if (p.parent && widget_->parentWidget() != p.parent) {
        widget_->setParent(p.parent);
        widget_->raise();  // later controls lie above earlier ones
    }
    // The stored values stay in window coordinates; only the view receives the difference.
    widget_->setGeometry(static_cast<int>(left_ - p.x), static_cast<int>(top_ - p.y),
                         static_cast<int>(width_), static_cast<int>(height_));
    // setParent() hides a widget, so its visibility must be set again afterwards. A widget without
    // a parent is left alone, since showing it would open it as a window of its own.
    if (widget_->parentWidget()) widget_->setVisible(visible_);
}

QWidget* RectControl::childArea(std::int64_t) { return widget_; }

void RectControl::SetLeft(std::int64_t v) { left_ = v; place(); }
void RectControl::SetTop(std::int64_t v) { top_ = v; place(); }
// A negative size is stored as 0, so Width() returns 0 after SetWidth(-5).
void RectControl::SetWidth(std::int64_t v) { width_ = v < 0 ? 0 : v; place(); }
void RectControl::SetHeight(std::int64_t v) { height_ = v < 0 ? 0 : v; place(); }

// The container is looked up before anything changes, so a bad one leaves the control as it was.
void RectControl::SetTabPanelIndex(std::int64_t v) {
    const Placement p = placement(initialParent_, v);
    tabPanelIndex_ = v;
    // Uses the placement already found, so the container is not looked up a second time.
    place(p);
}

void RectControl::SetInitialParent(const std::string& v) {
    const Placement p = placement(v, tabPanelIndex_);
    initialParent_ = v;
    place(p);
}

void RectControl::SetEnabled(bool v) {
    enabled_ = v;
    // Goes through a virtual, so a kind can override how the enabled state reaches its view.
    applyEnabled();
}

void RectControl::applyEnabled() {
    if (widget_) widget_->setEnabled(enabled_);
}

void RectControl::SetVisible(bool v) {
    visible_ = v;
    // Without a parent only the flag is kept; place() applies it once the view has one.
    if (widget_ && widget_->parentWidget()) widget_->setVisible(v);
}

void RectControl::SetAccessibleName(const std::string& v) {
    accessibleName_ = v;
    if (widget_) widget_->setAccessibleName(detail::toQ(v));
}

void RectControl::SetHelpTag(const std::string& v) {
    helpTag_ = v;
    if (widget_) widget_->setToolTip(detail::toQ(v));
}

void RectControl::SetFontName(const std::string& v) { fontName_ = v; fontChanged(); }
void RectControl::SetFontSize(double v) { fontSize_ = v < 0 ? 0 : v; fontChanged(); }
void RectControl::SetBold(bool v) { bold_ = v; fontChanged(); }
void RectControl::SetItalic(bool v) { italic_ = v; fontChanged(); }
void RectControl::SetUnderline(bool v) { underline_ = v; fontChanged(); }

// Each font change makes the view lay its text out again with a font it may have to load:
// within a record the font is set once, when all its entries are in.
void RectControl::fontChanged() {
    // Only notes that something changed; the properties themselves are already stored, so
    // resolvedFont() can build the final font later.
    if (holdingFont_) fontHeld_ = true;
    else applyFont(resolvedFont());
}

void RectControl::recordStarting() { holdingFont_ = true; }

// Ends the hold begun by recordStarting(). A record that sets name, size and bold leads to one
// applyFont() call, and one without font entries leads to none.
void RectControl::recordApplied() {
    holdingFont_ = false;
    if (fontHeld_) {
        fontHeld_ = false;
        applyFont(resolvedFont());
    }
}

QFont RectControl::resolvedFont() const {
    QFont f = QApplication::font();
    // An empty name or "System" keeps the family of the application font that f started as.
    if (!fontName_.empty() && fontName_ != "System") f.setFamilies({detail::toQ(fontName_)});
    // Sizes are in points of the layout's coordinate space, where a point is one pixel.
    if (fontSize_ > 0) f.setPixelSize(static_cast<int>(std::lround(fontSize_)));
    // Set even when false, so that a bold or italic application font does not show through.
    f.setBold(bold_);
    f.setItalic(italic_);
    f.setUnderline(underline_);
    return f;
}

void RectControl::applyFont(const QFont& font) {
    if (widget_) widget_->setFont(font);
}

void RectControl::SetFocus() {
    if (widget_) widget_->setFocus(Qt::OtherFocusReason);
}

bool RectControl::HasFocus() const { return widget_ && widget_->hasFocus(); }

void RectControl::Refresh(bool) {
    // repaint() draws before it returns, while update() in Invalidate() queues a paint event that
    // Qt can merge with others. The argument is ignored.
    if (widget_) widget_->repaint();
}

void RectControl::Invalidate() {
    if (widget_) widget_->update();
}

void RectControl::setLayoutProperty(std::string_view name, const layout::Value& value) {
    // Does not return: a name the kind does not know ends in std::invalid_argument.
    if (!setKindProperty(name, value)) detail::unknownProperty(kindName(), name);
}

// ---- Record values ------------------------------------------------------------------------

namespace detail {

namespace {
// The variant must hold exactly T, as nothing is converted: an integer given to a double property
// is refused. The reference points into v and lives only as long as it does.
template <class T>
const T& form(std::string_view name, const layout::Value& v, const char* what) {
    if (const T* p = std::get_if<T>(&v)) return *p;
    throw std::invalid_argument("property " + std::string(name) + " takes " + what);
}
}  // namespace

std::string asText(std::string_view n, const layout::Value& v) { return form<std::string>(n, v, "a text"); }
std::int64_t asInteger(std::string_view n, const layout::Value& v) { return form<std::int64_t>(n, v, "an integer"); }
double asDouble(std::string_view n, const layout::Value& v) { return form<double>(n, v, "a double"); }
float asSingle(std::string_view n, const layout::Value& v) { return form<float>(n, v, "a single"); }
layout::Colour asColour(std::string_view n, const layout::Value& v) { return form<layout::Colour>(n, v, "a colour"); }
std::uint8_t asByte(std::string_view n, const layout::Value& v) { return form<layout::Byte>(n, v, "a byte").v; }

bool asBool(std::string_view n, const layout::Value& v) {
    // A flag travels as a byte, so a value of another form is already refused by asByte(); a byte
    // of 2 or more is refused below.
    std::uint8_t b = asByte(n, v);
    if (b > 1) throw std::invalid_argument("property " + std::string(n) + " takes 0 or 1, not " + std::to_string(b));
    return b == 1;
}

void unknownProperty(const char* kind, std::string_view name) {
    throw std::invalid_argument(std::string(kind) + " has no property " + std::string(name));
}

}  // namespace detail

}  // namespace fw
