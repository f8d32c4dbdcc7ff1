#include "framework/services/application.h"

#include "framework/services/seams.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QThreadPool>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace fw {

namespace {

// Set by the Application constructor and cleared by its destructor; code that can run outside that
// span checks it for null.
Application* gApplication = nullptr;

// The self-pipe that carries quit signals into the event loop.
int gSignalPipe[2] = {-1, -1};
// The notifier is a child of the Application's hooks object and dies with it; QPointer then reads
// null, so the delete in listenForQuitSignals never meets a stale pointer.
QPointer<QSocketNotifier> gSignalNotifier;

// Runs in signal context, where only async-signal-safe calls such as write are allowed: no Qt, no
// allocation, no locks. errno is restored because the signal may land between a failed call and
// the interrupted code's look at errno.
extern "C" void onQuitSignal(int) {
    const int saved = errno;
    const char byte = 1;
    // Non-blocking: a burst of signals that fills the pipe loses only bytes already waiting.
    [[maybe_unused]] const ssize_t n = ::write(gSignalPipe[1], &byte, 1);
    errno = saved;
}

// Listens on the pipe for the current application; the previous one's listener goes.
void listenForQuitSignals(QObject* owner) {
    // Either the pipe or the Application may come first. Whichever is created second makes the
    // call that passes this test, and bytes written before then wait in the pipe.
    if (gSignalPipe[0] < 0 || !owner) return;
    delete gSignalNotifier;
    gSignalNotifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, owner);
    QObject::connect(gSignalNotifier, &QSocketNotifier::activated, owner, [] {
        char buffer[64];
        // Drains the pipe until the non-blocking read fails, since leftover bytes would activate
        // the notifier again. With 100 bytes waiting, the reads return 64, then 36, then -1, and
        // one quit answers them all.
        while (::read(gSignalPipe[0], buffer, sizeof buffer) > 0) {
        }
        if (gApplication) gApplication->quitFromSignal();
    });
}

QString q(const std::string& s) { return QString::fromStdString(s); }

// "Cmd+," -> Ctrl+Comma: the Command key of the menu texts is Ctrl on this desktop.
QKeySequence keySequenceFor(const std::string& shortcut) {
    QString text = q(shortcut).trimmed();
    if (text.isEmpty()) return {};
    text.replace(QStringLiteral("Command"), QStringLiteral("Ctrl"), Qt::CaseInsensitive);
    text.replace(QStringLiteral("Cmd"), QStringLiteral("Ctrl"), Qt::CaseInsensitive);
    text.replace(QStringLiteral("Option"), QStringLiteral("Alt"), Qt::CaseInsensitive);
    // PortableText parses the English key names whatever the user's language. "Cmd+Option+S"
    // arrives here as "Ctrl+Alt+S".
    return QKeySequence::fromString(text, QKeySequence::PortableText);
}

// Keys are item names, not captions, and must match exactly, including case.
const std::map<std::string, EditCommand>& editItems() {
    static const std::map<std::string, EditCommand> items = {
        {"EditUndo", EditCommand::Undo},   {"EditCut", EditCommand::Cut},
        {"EditCopy", EditCommand::Copy},   {"EditPaste", EditCommand::Paste},
        {"EditClear", EditCommand::Clear}, {"EditSelectAll", EditCommand::SelectAll},
    };
    return items;
}

// Opens the menus on a right-click that reached the window itself.
class ContextMenuFilter : public QObject {
public:
    using QObject::QObject;
    // The filter is a child of the window it watches, so parent() identifies that window.
    // Returning true ends the event's delivery there.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ContextMenu && watched == parent() && gApplication) {
            gApplication->popupMenus(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

namespace {

EditCommandRunner& widgetEditCommands() {
    static EditCommandRunner runner;
    return runner;
}

}  // namespace

void setWidgetEditCommands(EditCommandRunner runner) { widgetEditCommands() = std::move(runner); }

bool runEditCommand(EditCommand command, QWidget* target) {
    if (!target) return false;
    if (auto* own = dynamic_cast<EditCommandTarget*>(target)) return own->runEditCommand(command);
    const EditCommandRunner& widgets = widgetEditCommands();
    return widgets && widgets(command, target);
}

bool runEditCommand(EditCommand command) { return runEditCommand(command, QApplication::focusWidget()); }

// ---- MenuItem ----

MenuItem::MenuItem(std::string name, std::string caption, std::string shortcut)
    : name_(std::move(name)), action_(new QAction) {
    // The action is also the connection's context object, so the lambda's use of this ends when
    // the destructor deletes the action.
    QObject::connect(action_, &QAction::triggered, action_, [this] { choose(); });
    SetValue(caption);
    SetShortcut(shortcut);
}

MenuItem::~MenuItem() {
    // The action lets go of the menu before the menu is deleted. Menus do not own actions added to
    // them, so each item deletes its own; the children go afterwards, with the members.
    action_->setMenu(static_cast<QMenu*>(nullptr));
    delete menu_;
    delete action_;
}

void MenuItem::SetValue(const std::string& caption) {
    // Stored first, because isSeparator() reads caption_.
    caption_ = caption;
    action_->setSeparator(isSeparator());
    action_->setText(isSeparator() ? QString() : q(caption));
    if (menu_) menu_->setTitle(q(caption));
}

void MenuItem::SetShortcut(const std::string& shortcut) {
    shortcut_ = shortcut;
    applyShortcut();
}

void MenuItem::applyShortcut() {
    QKeySequence keys = keySequenceFor(shortcut_);
    // An explicit shortcut wins over the quit key. During construction the virtual isQuitItem()
    // still answers for MenuItem, which is false, so AddMenu calls this again.
    if (keys.isEmpty() && isQuitItem()) {
        keys = QKeySequence(QKeySequence::Quit);
        // Platforms without a quit key of their own (Windows-like themes, offscreen) get Ctrl+Q.
        if (keys.isEmpty()) keys = QKeySequence(Qt::CTRL | Qt::Key_Q);
    }
    action_->setShortcut(keys);
}

bool MenuItem::Enabled() const { return action_->isEnabled(); }
void MenuItem::SetEnabled(bool v) { action_->setEnabled(v); }
bool MenuItem::Visible() const { return action_->isVisible(); }
void MenuItem::SetVisible(bool v) { action_->setVisible(v); }

// The item must not be null. The returned pointer stays valid as long as this parent lives, since
// the vector moves only the owning pointers.
MenuItem* MenuItem::AddMenu(std::unique_ptr<MenuItem> item) {
    MenuItem* added = item.get();
    // The quit kind only knows what it is once constructed.
    added->applyShortcut();
    children_.push_back(std::move(item));
    // Before menu() has built the QMenu there is nothing to update: it picks up all children when
    // it does.
    if (menu_) menu_->addAction(added->action());
    return added;
}

MenuItem* MenuItem::Child(const std::string& name) const {
    for (const auto& c : children_)
        if (c->Name() == name) return c.get();
    return nullptr;
}

// Searches depth first, the item itself before its children, so among duplicate names the first in
// menu order is found. Child looks one level down only.
MenuItem* MenuItem::find(const std::string& name) {
    if (name_ == name) return this;
    for (const auto& c : children_)
        if (MenuItem* found = c->find(name)) return found;
    return nullptr;
}

QMenu* MenuItem::menu() {
    if (!menu_) {
        menu_ = new QMenu;
        menu_->setTitle(q(caption_));
        for (const auto& c : children_) menu_->addAction(c->action());
        action_->setMenu(menu_);
    }
    return menu_;
}

// Gathers the leaves: an item with children is replaced by what lies below it, and separators are
// left out.
void MenuItem::collectActions(std::vector<QAction*>& out) const {
    for (const auto& c : children_) {
        if (c->Count() == 0) {
            if (!c->isSeparator()) out.push_back(c->action());
        } else {
            c->collectActions(out);
        }
    }
}

bool MenuItem::choose() {
    // A handler that returns false declines, and the choice passes on to the next stage.
    if (handler_ && handler_(index_)) return true;
    Application* app = Application::instance();
    if (app && app->handleMenu(name_, index_)) return true;
    if (isQuitItem()) {
        if (app) {
            // The choice counts as handled even if Event_CancelClose then stops the quit.
            app->Quit(0);
        } else {
            QCoreApplication::quit();
        }
        return true;
    }
    auto edit = editItems().find(name_);
    if (edit != editItems().end()) return runEditCommand(edit->second);
    return false;
}

// ---- MenuBar ----

MenuBar::~MenuBar() { delete popup_; }

MenuItem* MenuBar::AddMenu(std::unique_ptr<MenuItem> menu) {
    MenuItem* added = menu.get();
    added->menu();  // a top-level item is always a menu, even before it has items
    menus_.push_back(std::move(menu));
    if (popup_) popup_->addAction(added->action());
    return added;
}

MenuItem* MenuBar::Child(const std::string& name) const {
    for (const auto& m : menus_)
        if (m->Name() == name) return m.get();
    return nullptr;
}

MenuItem* MenuBar::find(const std::string& name) const {
    for (const auto& m : menus_)
        if (MenuItem* found = m->find(name)) return found;
    return nullptr;
}

std::vector<QAction*> MenuBar::actions() const {
    std::vector<QAction*> out;
    for (const auto& m : menus_) m->collectActions(out);
    return out;
}

// Built on first use from the same actions the native bar shows, so captions and enabled states
// agree in both.
QMenu* MenuBar::popupMenu() {
    if (!popup_) {
        popup_ = new QMenu;
        for (const auto& m : menus_) popup_->addAction(m->action());
    }
    return popup_;
}

void MenuBar::fill(QMenuBar* bar) {
    for (const auto& m : menus_) bar->addAction(m->action());
}

// ---- Quit signals ----

void catchQuitSignals() {
    // The pipe is made once; a later call only installs the handlers again, for instance after
    // releaseQuitSignals.
    if (gSignalPipe[0] < 0) {
        // The pipe must exist before the handlers that write to it. If it cannot be made, the
        // return leaves the signals' current actions in place. Non-blocking mode keeps the handler
        // from stalling and lets the draining loop end.
        if (::pipe2(gSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
            gSignalPipe[0] = gSignalPipe[1] = -1;
            return;
        }
        listenForQuitSignals(gApplication ? gApplication->signalListener() : nullptr);
    }
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls (a file being written) carry on instead of failing.
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(sig, &action, nullptr);
}

void releaseQuitSignals() {
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) ::signal(sig, SIG_DFL);
}

// ---- Application ----

Application::Application() : hooks_(std::make_unique<QObject>()) {
    gApplication = this;
    // Qt converts and scales any picture over 64 KB in slices on the global pool, starting up to
    // a thread per core for it. The program's pictures take well under a millisecond either way,
    // while each of those threads keeps its stack and its malloc arena for the rest of the run.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    services();  // starts following held keys
    listenForQuitSignals(hooks_.get());
    // With hooks_ as context, these connections end when the Application is destroyed. aboutToQuit
    // covers a loop that is ended without going through Quit.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QObject::connect(app, &QCoreApplication::aboutToQuit, hooks_.get(), [this] { closeWindowsOnce(); });
#ifndef QT_NO_SESSIONMANAGER
        QObject::connect(app, &QGuiApplication::commitDataRequest, hooks_.get(),
                         [this](QSessionManager&) { commitData(); });
#endif
    }
}

void Application::commitData() { Event_CommitData(); }

void Application::quitFromSignal() {
    // Looks at the direct items of each top-level menu and chooses the first quit item, so a
    // handler attached to it runs as for a user's choice. Without one, Quit is called directly.
    if (quitting_) return;
    if (menuBar_)
        for (size_t i = 0; i < menuBar_->Count(); ++i)
            if (MenuItem* menu = menuBar_->Item(i))
                for (size_t j = 0; j < menu->Count(); ++j)
                    if (MenuItem* item = menu->Item(j); item && item->isQuitItem()) {
                        item->choose();
                        return;
                    }
    Quit(0);
}

Application::~Application() {
    // A newer Application may already have taken the pointer over; it is then left alone.
    if (gApplication == this) gApplication = nullptr;
}

Application* Application::instance() { return gApplication; }

void Application::SetVersion(int64_t major, int64_t minor, int64_t bug) {
    MajorVersion = major;
    MinorVersion = minor;
    BugVersion = bug;
    QCoreApplication::setApplicationVersion(q(versionText()));
}

std::string Application::versionText() const {
    return std::to_string(MajorVersion) + "." + std::to_string(MinorVersion) + "." + std::to_string(BugVersion);
}

void Application::SetMenuBar(std::unique_ptr<MenuBar> bar) { menuBar_ = std::move(bar); }

// A second registration under the same name replaces the first; an empty handler makes handleMenu
// report false.
void Application::addMenuHandler(const std::string& name, MenuHandler handler) {
    handlers_[name] = std::move(handler);
}

bool Application::handleMenu(const std::string& name, int64_t index) {
    auto it = handlers_.find(name);
    if (it == handlers_.end() || !it->second) return false;
    return it->second(index);
}

bool Application::chooseMenuItem(const std::string& name) {
    MenuItem* item = menuBar_ ? menuBar_->find(name) : nullptr;
    return item && item->choose();
}

void Application::attachMenus(QWidget* window) {
    if (!window || !menuBar_) return;
    // Adding the actions to the window makes their shortcuts work there. The list is taken now, so
    // items added to the menus later are not in it.
    for (QAction* a : menuBar_->actions()) window->addAction(a);
    auto* bar = new QMenuBar(window);
    bar->setNativeMenuBar(true);
    // The request for a native bar is only a wish; this tells whether the platform grants it.
    if (bar->isNativeMenuBar()) {
        menuBar_->fill(bar);
    } else {
        // Inside the window a bar would cover the backdrop; the popup stands in for it.
        delete bar;
    }
    window->installEventFilter(new ContextMenuFilter(window));
}

void Application::attachShortcuts(QWidget* window) {
    if (!window || !menuBar_) return;
    for (QAction* a : menuBar_->actions()) window->addAction(a);
}

void Application::popupMenus(const QPoint& globalPosition) {
    if (menuBar_) menuBar_->popupMenu()->popup(globalPosition);
}

int Application::exec() {
    // Queued so that Event_Open runs inside the loop, where a Quit takes effect;
    // QCoreApplication::exit does nothing before the loop has started.
    QMetaObject::invokeMethod(hooks_.get(), [this] { Event_Open(); }, Qt::QueuedConnection);
    const int code = QApplication::exec();
    closeWindowsOnce();
    Event_Close();
    return code;
}

void Application::Quit(int code) {
    if (quitting_) return;  // the first request's code stands
    // Asked before quitting_ is set, so a cancelled quit leaves the state untouched and can be
    // tried again.
    if (Event_CancelClose()) return;
    // Set before the windows close, because their close handling may call Quit again. If Quit(3)
    // closes a window that calls Quit(0), the inner call returns at once and the exit code stays
    // 3.
    quitting_ = true;
    exitCode_ = code;
    closeWindowsOnce();
    QCoreApplication::exit(exitCode_);
}

void Application::closeWindowsOnce() {
    if (windowsClosed_) return;
    // Set before any window closes, since closing can lead back here, for example through
    // aboutToQuit.
    windowsClosed_ = true;
    // Closing one window may delete another, so the list holds QPointers and skips those that have
    // become null. A window that refuses to close does not stop the rest.
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (w->isVisible() && type != Qt::Popup && type != Qt::ToolTip) windows.append(w);
    }
    for (const QPointer<QWidget>& w : windows)
        if (w) w->close();
}

}  // namespace fw
