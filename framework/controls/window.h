#pragma once
// The window: a frameless, translucent top-level widget that shows its backdrop picture,
// owns and registers its controls, and raises its own events for what reaches it (keys no
// field took, presses on its background).

#include "framework/controls/control.h"
#include "framework/controls/event.h"
#include "framework/layout/layout.h"
#include "framework/services/picture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

class QWidget;

namespace fw {

namespace detail {
class WindowWidget;
template <class T>
const char* kindNameOf() {
    if constexpr (requires { T::kKind; }) return T::kKind;
    else return typeid(T).name();
}
}  // namespace detail

class Window : public layout::Target {
public:
    Window();
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    QWidget* widget() const;

    // ---- Registry ------------------------------------------------------------------------
    // Registers (and owns) a control under its name; an array member keeps the index it was
    // constructed with. Creation order is stacking order. Refuses an empty name and a second
    // control of the same name and index.
    Control& addControl(const std::string& name, std::unique_ptr<Control> control);
    template <class T>
    T& add(const std::string& name, std::unique_ptr<T> control) {
        T& c = *control;
        addControl(name, std::move(control));
        return c;
    }
    // The single control of that name / the member of that name and index; ControlNotFound.
    Control& controlByName(const std::string& name) const;
    Control& controlByNameIndex(const std::string& name, std::int64_t index) const;
    // The same, checked to a kind; ControlKindMismatch names both kinds.
    template <class T>
    T& control(const std::string& name) const {
        return checked<T>(controlByName(name), name, layout::kNoIndex);
    }
    template <class T>
    T& control(const std::string& name, std::int64_t index) const {
        return checked<T>(controlByNameIndex(name, index), name, index);
    }
    std::size_t controlCount() const { return controls_.size(); }
    // The container an InitialParent names: "PP" by name, "RR$0" by name and index.
    RectControl& containerNamed(const std::string& initialParent) const;

    // ---- Layout records ------------------------------------------------------------------
    // Applies a record to the window or one of its controls with every event held back.
    void applyRecord(layout::Target& target, std::string_view record,
                     std::string_view recordName = {});
    // The same for typed entries.
    void applyEntries(layout::Target& target, const std::vector<layout::Entry>& entries);
    layout::Kind layoutKind() const override { return layout::Kind::Window; }
    void setLayoutProperty(std::string_view name, const layout::Value& value) override;

    // ---- Properties ----------------------------------------------------------------------
    const PicturePtr& Backdrop() const { return backdrop_; }
    void SetBackdrop(PicturePtr picture);
    // Screen position of the window's top left corner. A window nobody placed opens centred on
    // the primary screen's free area, and that is its position until then; setting one of the
    // two before the first show keeps the other at that place.
    std::int64_t Left() const;
    std::int64_t Top() const;
    void SetLeft(std::int64_t v);
    void SetTop(std::int64_t v);
    std::int64_t Width() const { return width_; }
    std::int64_t Height() const { return height_; }
    void SetWidth(std::int64_t v);
    void SetHeight(std::int64_t v);
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& v);
    std::int64_t MinimumWidth() const { return minWidth_; }
    std::int64_t MinimumHeight() const { return minHeight_; }
    std::int64_t MaximumWidth() const { return maxWidth_; }
    std::int64_t MaximumHeight() const { return maxHeight_; }
    void SetMinimumWidth(std::int64_t v);
    void SetMinimumHeight(std::int64_t v);
    void SetMaximumWidth(std::int64_t v);
    void SetMaximumHeight(std::int64_t v);
    bool Resizeable() const { return resizeable_; }
    void SetResizeable(bool v);
    bool Visible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v; }
    // Kept for the record; the window paints its backdrop only (it is translucent).
    bool HasBackgroundColor() const { return hasBackgroundColor_; }
    void SetHasBackgroundColor(bool v) { hasBackgroundColor_ = v; }
    const layout::Colour& BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const layout::Colour& v) { backgroundColor_ = v; }
    std::int64_t Type() const { return type_; }
    void SetType(std::int64_t v) { type_ = v; }

    // ---- Operations ----------------------------------------------------------------------
    // Shows the window. The first time it raises the controls' and the window's Open before
    // the window is shown, so that what Open sets (such as the position) is there from the start.
    void open();
    bool isOpen() const { return opened_; }
    // Runs f once the window has been painted for the first time (at once when it already has
    // been): for work that the window's first look need not wait for.
    void whenPainted(std::function<void()> f);
    void Minimize();
    // Raises Event_Close (once) and closes the window.
    void Close();
    // Lets the window manager move the window with the pointer, where the platform forbids
    // programs to place windows (Wayland). False when the platform cannot.
    bool startSystemMove();
    // Runs pending events (tests and start-up).
    static void processEvents();

    // ---- Window events, overridden by the program's window --------------------------------
    virtual void Event_Open() {}
    virtual void Event_Close() {}
    // Keys that no text field took; true consumes the key.
    virtual bool Event_KeyDown(const std::string& key) { (void)key; return false; }
    virtual void Event_KeyUp(const std::string& key) { (void)key; }
    // Presses on the background, in window coordinates; true takes the press, and its drag
    // then comes to Event_MouseDrag.
    virtual bool Event_MouseDown(std::int64_t x, std::int64_t y) { (void)x; (void)y; return false; }
    virtual void Event_MouseDrag(std::int64_t x, std::int64_t y) { (void)x; (void)y; }

private:
    friend class detail::WindowWidget;
    template <class T>
    T& checked(Control& c, const std::string& name, std::int64_t index) const {
        if (auto* t = dynamic_cast<T*>(&c)) return *t;
        throw ControlKindMismatch(name, index, detail::kindNameOf<T>(), c.kindName());
    }
    // Properties the window keeps for its record only.
    void SetHasCloseButton(bool v) { hasCloseButton_ = v; }
    void SetHasMaximizeButton(bool v) { hasMaximizeButton_ = v; }
    void SetHasMinimizeButton(bool v) { hasMinimizeButton_ = v; }
    void SetHasFullScreenButton(bool v) { hasFullScreenButton_ = v; }
    void SetComposite(bool v) { composite_ = v; }
    void SetMacProcID(std::int64_t v) { macProcID_ = v; }
    void SetFullScreen(bool v) { fullScreen_ = v; }
    void SetDefaultLocation(std::int64_t v) { defaultLocation_ = v; }
    void SetMenuBarVisible(bool v) { menuBarVisible_ = v; }
    void SetLiveResize(bool v) { liveResize_ = v; }
    void widgetMoved(std::int64_t x, std::int64_t y);
    void placeOnce();
    void applyTabOrder();
    void widgetClosing();

    detail::WindowWidget* widget_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::unordered_map<std::string, std::vector<Control*>> byName_;
    PicturePtr backdrop_;
    std::int64_t left_ = 0, top_ = 0, width_ = 660, height_ = 460;
    std::int64_t minWidth_ = 64, minHeight_ = 64, maxWidth_ = 32000, maxHeight_ = 32000;
    std::int64_t type_ = 0, macProcID_ = 0, defaultLocation_ = 0;
    std::string title_;
    bool resizeable_ = true, visible_ = true, hasBackgroundColor_ = false;
    bool hasCloseButton_ = true, hasMaximizeButton_ = false, hasMinimizeButton_ = false,
         hasFullScreenButton_ = false, composite_ = false, fullScreen_ = false,
         menuBarVisible_ = true, liveResize_ = false;
    layout::Colour backgroundColor_{{0xFF, 0xFF, 0xFF, 0x00}};
    bool opened_ = false, closed_ = false, placed_ = false;
    bool painted_ = false;
    std::vector<std::function<void()>> afterPaint_;
};

}  // namespace fw
