#pragma once
// The application object, its menu bar and the start-up chain.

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
    void Event_AppearanceChanged() {}
    void Event_Activate() {}
    void Event_OpenDocument(const std::string&) {}  // the program opens no documents
    void Event_EnableMenuItems() {}
    void Event_NewDocument() {}
    bool Event_HandleAppleEvent() { return false; }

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

// Start-up, in its order: earlyStartup (the file types, newAppInstance and the menu handlers),
// then lateStartup (makeDefaultView and the window's opening). runMain runs the whole chain and
// the event loop and returns the exit code; the QApplication must exist.
int runMain(const Program& program);
// The main window that the start-up made and owns (nullptr before and after).
MW* mainWindow();
// The box that says the pictures and sounds were not found (nullptr when they were).
QWidget* missingResourcesBox();
// For tests of a failed start-up: runs at the end of lateStartup, once the window is open.
void setStartupStepForTesting(std::function<void()> step);
void earlyStartup(const Program& program);
void newAppInstance();
void applicationAddMenuHandlers();
void lateStartup(const Program& program);
MW& makeDefaultView(const Program& program);

}  // namespace kestrin
