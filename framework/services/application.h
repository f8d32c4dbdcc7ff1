#pragma once
// The application object and its menus. The program creates the QApplication, then one
// Application (or a subclass) around it; menu items are models that own their Qt actions.
// Choosing an item runs, in this order until one returns true: the item's own handler, the
// application's handler registered under the item's name, and the standard command of the
// item (quit for a QuitMenuItem; the Edit commands for the items named EditUndo, EditCut,
// EditCopy, EditPaste, EditClear and EditSelectAll).

#include <QPoint>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QObject;
class QWidget;

namespace fw {

using MenuHandler = std::function<bool(int64_t)>;

class MenuItem {
public:
    explicit MenuItem(std::string name = {}, std::string caption = {}, std::string shortcut = {});
    virtual ~MenuItem();
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    // The caption; "-" makes the item a separator.
    const std::string& Value() const { return caption_; }
    void SetValue(const std::string& caption);
    const std::string& Text() const { return caption_; }
    void SetText(const std::string& caption) { SetValue(caption); }
    // "Cmd+Z", "Ctrl+Q", "Cmd+,": Cmd (the Command key) means Ctrl here; "" means none.
    const std::string& Shortcut() const { return shortcut_; }
    void SetShortcut(const std::string& shortcut);
    bool AutoEnabled() const { return autoEnabled_; }
    void SetAutoEnabled(bool v) { autoEnabled_ = v; }
    bool Enabled() const;
    void SetEnabled(bool v);
    bool Visible() const;
    void SetVisible(bool v);
    int64_t Index() const { return index_; }
    void SetIndex(int64_t v) { index_ = v; }
    bool isSeparator() const { return caption_ == "-"; }

    // Adds a child item (the item becomes a menu); items keep the order they were added in.
    MenuItem* AddMenu(std::unique_ptr<MenuItem> item);
    size_t Count() const { return children_.size(); }
    MenuItem* Item(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    MenuItem* Child(const std::string& name) const;
    // This item or any item below it with that name.
    MenuItem* find(const std::string& name);

    // A handler of the item's own, tried first when it is chosen.
    void SetAction(MenuHandler handler) { handler_ = std::move(handler); }

    // What choosing the item does; true when something handled it.
    bool choose();

    virtual bool isQuitItem() const { return false; }

    // The Qt views: the action (in menus and for the shortcut) and, for an item with children,
    // the menu it opens.
    QAction* action() const { return action_; }
    QMenu* menu();
    void collectActions(std::vector<QAction*>& out) const;

protected:
    void applyShortcut();

private:
    std::string name_, caption_, shortcut_;
    bool autoEnabled_ = true;
    int64_t index_ = -1;
    MenuHandler handler_;
    std::vector<std::unique_ptr<MenuItem>> children_;
    QAction* action_ = nullptr;
    QMenu* menu_ = nullptr;
};

// The framework's quit item: choosing it quits the application. Without a shortcut of its
// own it takes the desktop's quit key, Ctrl+Q where the desktop names none.
class QuitMenuItem : public MenuItem {
public:
    using MenuItem::MenuItem;
    bool isQuitItem() const override { return true; }
};

class MenuBar {
public:
    MenuBar() = default;
    virtual ~MenuBar();
    MenuBar(const MenuBar&) = delete;
    MenuBar& operator=(const MenuBar&) = delete;

    MenuItem* AddMenu(std::unique_ptr<MenuItem> menu);
    size_t Count() const { return menus_.size(); }
    MenuItem* Item(size_t i) const { return i < menus_.size() ? menus_[i].get() : nullptr; }
    MenuItem* Child(const std::string& name) const;
    MenuItem* find(const std::string& name) const;

    // Every action below the bar (for window shortcuts).
    std::vector<QAction*> actions() const;
    // The menus as one popup menu (File, Edit, Help as submenus), for desktops without a
    // global menu bar.
    QMenu* popupMenu();
    // Fills a QMenuBar with the same menus.
    void fill(QMenuBar* bar);

private:
    std::vector<std::unique_ptr<MenuItem>> menus_;
    QMenu* popup_ = nullptr;
};

// The standard editing commands, which the Edit menu runs on the focused widget. False when the
// target takes no such command or the command had nothing to act on.
enum class EditCommand { Undo, Cut, Copy, Paste, Clear, SelectAll };
// A widget that carries out the editing commands itself (a view that is no Qt text widget).
class EditCommandTarget {
public:
    virtual ~EditCommandTarget() = default;
    virtual bool runEditCommand(EditCommand command) = 0;
};
// How the commands are done on the other widgets (Qt's text widgets): the controls install it.
using EditCommandRunner = std::function<bool(EditCommand, QWidget*)>;
void setWidgetEditCommands(EditCommandRunner runner);
bool runEditCommand(EditCommand command, QWidget* target);
// The same on the widget that has the keyboard focus.
bool runEditCommand(EditCommand command);

// Makes SIGTERM, SIGHUP and SIGINT ask the event loop to quit instead of ending the process
// on the spot: the handler only writes a byte into a pipe, which the current Application reads
// and answers by choosing its quit item. Safe to call more than once; the program calls it
// first thing in main, so that a signal that comes during start-up is answered once the loop
// runs. releaseQuitSignals gives the three signals their default action back.
void catchQuitSignals();
void releaseQuitSignals();

class Application {
public:
    // Needs the QApplication to exist already; there is one Application at a time.
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* instance();

    // Version data, set once at start-up.
    int64_t MajorVersion = 0;
    int64_t MinorVersion = 0;
    int64_t BugVersion = 0;
    void SetVersion(int64_t major, int64_t minor, int64_t bug);
    std::string versionText() const;  // "1.0.0"

    void SetMenuBar(std::unique_ptr<MenuBar> bar);
    MenuBar* menuBar() const { return menuBar_.get(); }

    // Choosing the item of that name calls handler with the item's Index; the handler's
    // result tells whether it handled the command.
    void addMenuHandler(const std::string& name, MenuHandler handler);
    // Runs the handler registered under name; false when there is none or it declined.
    bool handleMenu(const std::string& name, int64_t index);
    // Chooses the menu item of that name as the user would; false when there is no such item
    // or nothing handled it.
    bool chooseMenuItem(const std::string& name);

    // Gives a window the menus: their shortcuts work in it, a native menu bar shows them
    // where the desktop has a global menu, and a right-click on the window's background (a
    // context-menu request that no control took) opens them as a popup.
    void attachMenus(QWidget* window);
    void popupMenus(const QPoint& globalPosition);
    // Only the menus' shortcuts, for the program's other windows (help, about), so that the
    // keys work whichever window has the keyboard.
    void attachShortcuts(QWidget* window);

    // The session manager asks the program to save its state (it may yet cancel the logout):
    // raises Event_CommitData and closes nothing.
    void commitData();
    // A quit asked for by a signal takes the File menu's road: its quit item is chosen.
    void quitFromSignal();
    QObject* signalListener() const { return hooks_.get(); }

    // Raises Event_Open once the loop runs, runs the event loop, raises Event_Close after it;
    // the exit code given to Quit.
    int exec();
    // Closes the windows first (their close handling runs), then ends the event loop with
    // code. A Quit made while quitting (from a window's close handling) changes nothing.
    // Event_CancelClose returning true stops the quit.
    void Quit(int code = 0);
    bool quitting() const { return quitting_; }

    virtual void Event_Open() {}
    virtual bool Event_CancelClose() { return false; }
    virtual void Event_Close() {}
    virtual void Event_CommitData() {}

private:
    // Every road out (Quit, the desktop logging out, the event loop ending) closes the
    // windows, and does so once.
    void closeWindowsOnce();

    std::unique_ptr<MenuBar> menuBar_;
    std::map<std::string, MenuHandler> handlers_;
    std::unique_ptr<QObject> hooks_;
    bool quitting_ = false;
    bool windowsClosed_ = false;
    int exitCode_ = 0;
};

}  // namespace fw
