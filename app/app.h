#pragma once
// The application object, its menu bar and the start-up chain: the Qt translations, the
// window's icon, the box that says the pictures and sounds are missing, the About box and the
// help window.

#include "app/mw.h"
#include "framework/services/application.h"

#include <cstdint>
#include <functional>
#include <memory>

class QWidget;

namespace kestrin {

// File, Edit and Help, built once at start-up.
class MainMenuBar : public fw::MenuBar {
public:
    MainMenuBar();
    void Untitled0();  // File
    void Untitled1();  // Edit
    void Untitled2();  // Help
};

class App : public fw::Application {
public:
    App();
    ~App() override;
    static App* instance();

    void Event_Open() override;
    bool Event_CancelClose() override { return false; }
    void Event_Close() override {}

    // The Action of the "about" and "help" menu items.
    bool aboutAction(std::int64_t);
    bool helpAction(std::int64_t);

    // The session manager's request to save: the preferences are written, nothing closes.
    void Event_CommitData() override;

    // The windows the two commands open (kept so a second command raises the same one).
    QWidget* aboutBox() const { return about_; }
    QWidget* helpWindow() const { return help_; }

private:
    QWidget* about_ = nullptr;
    QWidget* help_ = nullptr;
};

// What the start-up asks of the composition root, the only code that knows every page.
struct Program {
    std::function<void()> initFileTypes;  // the file types the dump's open dialog offers
    WindowParts window;                   // the main window's controls and pages
};

// Start-up, in its order: earlyStartup (the Qt translations, the file types, the application
// object with its menu bar and the menu handlers), then lateStartup (the main window, its
// opening, its icon once painted and the missing-resources box). runMain runs the whole chain
// and the event loop and returns the exit code; the QApplication must exist. The two steps are
// public for the start-up benchmark, which runs the event loop itself.
int runMain(const Program& program);
void earlyStartup(const Program& program);
void lateStartup(const Program& program);
// The main window that the start-up made and owns (nullptr before and after).
MW* mainWindow();
// The box that says the pictures and sounds were not found (nullptr when they were).
QWidget* missingResourcesBox();
// For tests of a failed start-up: runs at the end of lateStartup, once the window is open.
void setStartupStepForTesting(std::function<void()> step);

}  // namespace kestrin
