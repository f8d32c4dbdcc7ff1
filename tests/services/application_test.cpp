/*
 * Checks how an application object ties a menu bar to handlers, shortcuts, text fields and
 * shutdown, with real Qt widgets and events. The fixture installs a fresh menu bar before each
 * test; the tests then choose items by name or trigger an item's QAction, and look at the returned
 * bool and at what changed. Edit commands chosen through the application find their target by
 * keyboard focus, so a window must be active first, while runEditCommand is handed its widget. The
 * quit tests post the quit on a zero timer, so that it arrives while exec is running.
 */
#include <gtest/gtest.h>

#include "framework/services/application.h"
#include "framework/services/seams.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

namespace {

// The bar takes ownership of each menu, and a menu of its items. AddMenu hands back a plain
// pointer, which is used here to fill a menu that the bar already owns. Tests look items up by the
// first argument, so those names must match theirs exactly.
std::unique_ptr<fw::MenuBar> standardMenus() {
    auto bar = std::make_unique<fw::MenuBar>();
    bar->AddMenu(std::make_unique<fw::MenuItem>("FileMenu", "ファイル"));
    bar->Child("FileMenu")->AddMenu(std::make_unique<fw::QuitMenuItem>("FileQuit", "終了"));
    fw::MenuItem* edit = bar->AddMenu(std::make_unique<fw::MenuItem>("EditMenu", "編集"));
    edit->AddMenu(std::make_unique<fw::MenuItem>("EditUndo", "取り消す", "Cmd+Z"));
    edit->AddMenu(std::make_unique<fw::MenuItem>("EditSeparator1", "-"));
    edit->AddMenu(std::make_unique<fw::MenuItem>("EditCut", "カット", "Cmd+X"));
    edit->AddMenu(std::make_unique<fw::MenuItem>("EditCopy", "コピー", "Cmd+C"));
    edit->AddMenu(std::make_unique<fw::MenuItem>("EditPaste", "貼り付け", "Cmd+V"));
    edit->AddMenu(std::make_unique<fw::MenuItem>("EditClear", "削除"));
    edit->AddMenu(std::make_unique<fw::MenuItem>("EditSelectAll", "すべてを選択", "Cmd+A"));
    fw::MenuItem* help = bar->AddMenu(std::make_unique<fw::MenuItem>("HelpMenu", "ヘルプ"));
    help->AddMenu(std::make_unique<fw::MenuItem>("help", "Kestrinヘルプ"));
    help->AddMenu(std::make_unique<fw::MenuItem>("about", "Kestrinについて..."));
    help->AddMenu(std::make_unique<fw::MenuItem>("prefarance", "環境設定", "Cmd+,"));
    return bar;
}

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { app.SetMenuBar(standardMenus()); }
    fw::Application app;
};

// The bool from chooseMenuItem is the handler's own answer, so false can mean either that a
// handler declined or that none was found. The call list tells the two apart.
TEST_F(ApplicationTest, ChoosingAnItemCallsTheHandlerRegisteredUnderItsName) {
    std::vector<int64_t> calls;
    bool answer = true;
    app.addMenuHandler("about", [&](int64_t index) {
        calls.push_back(index);
        return answer;
    });
    // With the index set here, the expected {0, 0} does not rest on an item's initial index.
    app.menuBar()->find("about")->SetIndex(0);
    EXPECT_TRUE(app.chooseMenuItem("about"));
    app.menuBar()->find("about")->action()->trigger();  // as a click in the menu does
    EXPECT_EQ(calls, (std::vector<int64_t>{0, 0}));
    answer = false;
    EXPECT_FALSE(app.chooseMenuItem("about"));
    EXPECT_FALSE(app.chooseMenuItem("prefarance")) << "an item without a handler does nothing";
    EXPECT_FALSE(app.chooseMenuItem("nosuchitem"));
    // The declined choice still reached the handler and made the third call; the two choices after
    // it added none.
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(ApplicationTest, MenusKeepTheirOrderCaptionsAndShortcuts) {
    fw::MenuBar& bar = *app.menuBar();
    ASSERT_EQ(bar.Count(), 3u);
    EXPECT_EQ(bar.Item(0)->Name(), "FileMenu");
    EXPECT_EQ(bar.Item(2)->Name(), "HelpMenu");
    const QList<QAction*> edit = bar.Child("EditMenu")->menu()->actions();
    ASSERT_EQ(edit.size(), 7);
    EXPECT_TRUE(edit[1]->isSeparator());
    EXPECT_EQ(edit[2]->text(), QStringLiteral("カット"));

    // "Cmd" in an item's shortcut text becomes Qt::CTRL, which Qt maps to the Command key on
    // macOS. EditClear has no shortcut text and must stay empty. FileQuit has none either, yet
    // takes the platform's first quit binding, or Ctrl+Q where the platform lists none.
    struct Case {
        const char* item;
        QKeySequence keys;
    } cases[] = {
        {"EditUndo", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {"EditSelectAll", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {"prefarance", QKeySequence(Qt::CTRL | Qt::Key_Comma)},
        {"EditClear", QKeySequence()},
        {"FileQuit", QKeySequence::keyBindings(QKeySequence::Quit).value(0, QKeySequence(Qt::CTRL | Qt::Key_Q))},
    };
    for (const Case& c : cases) EXPECT_EQ(bar.find(c.item)->action()->shortcut(), c.keys) << c.item;

    // Comparing the QMenu pointers shows that the popup reuses the bar's submenus instead of
    // building copies that could drift apart.
    QMenu* popup = bar.popupMenu();
    ASSERT_EQ(popup->actions().size(), 3);
    EXPECT_EQ(popup->actions()[1]->menu(), bar.Child("EditMenu")->menu()) << "the popup shows the same menus";
}

// Follows one field through a chain of edits, each step starting from the text and clipboard the
// last one left. The second field, which never has the focus, must stay unchanged.
TEST_F(ApplicationTest, EditCommandsActOnTheFocusedField) {
    fw::ScopedFake<fw::FakeClipboard> clipboard;
    QWidget window;
    auto* field = new QLineEdit(&window);
    auto* other = new QLineEdit(&window);
    other->move(0, 40);
    field->setText(QStringLiteral("3.14159"));
    other->setText(QStringLiteral("untouched"));
    app.attachMenus(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    // Focus set before the window is active takes effect on activation, so the wait comes before
    // the check. Both are ASSERTs because the steps below mean nothing if another widget has the
    // focus.
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_EQ(QApplication::focusWidget(), field);

    EXPECT_TRUE(app.chooseMenuItem("EditSelectAll"));
    EXPECT_TRUE(app.chooseMenuItem("EditCut"));
    EXPECT_EQ(field->text(), QString());
    EXPECT_EQ(clipboard->text(), "3.14159");
    EXPECT_FALSE(app.chooseMenuItem("EditClear")) << "nothing selected: nothing to delete";

    clipboard->setText("42");
    EXPECT_TRUE(app.chooseMenuItem("EditPaste"));
    EXPECT_TRUE(app.chooseMenuItem("EditPaste"));
    EXPECT_EQ(field->text(), QStringLiteral("4242"));
    // Start 1, length 2 in "4242" selects the middle "24". Copy leaves the selection in place, so
    // Clear then removes those two characters and leaves "42", and one undo brings them back.
    field->setSelection(1, 2);
    EXPECT_TRUE(app.chooseMenuItem("EditCopy"));
    EXPECT_EQ(clipboard->text(), "24");
    EXPECT_TRUE(app.chooseMenuItem("EditClear"));
    EXPECT_EQ(field->text(), QStringLiteral("42"));
    EXPECT_TRUE(app.chooseMenuItem("EditUndo"));
    EXPECT_EQ(field->text(), QStringLiteral("4242"));
    EXPECT_EQ(other->text(), QStringLiteral("untouched"));

    // A selection is made first, so the refused cut is due to the read-only state and not to an
    // empty selection.
    field->setReadOnly(true);
    field->selectAll();
    EXPECT_FALSE(app.chooseMenuItem("EditCut"));
    EXPECT_EQ(field->text(), QStringLiteral("4242"));
    EXPECT_TRUE(app.chooseMenuItem("EditCopy")) << "a read-only field still copies";
}

// The widget is passed in directly, so no window has to be shown or focused. A widget that holds
// no text and a null pointer both give false.
TEST(EditCommands, WorkOnTextAreasAndIgnoreOtherWidgets) {
    fw::ScopedFake<fw::FakeClipboard> clipboard;
    QPlainTextEdit area;
    area.setPlainText(QStringLiteral("line 1\nline 2"));
    EXPECT_TRUE(fw::runEditCommand(fw::EditCommand::SelectAll, &area));
    EXPECT_TRUE(fw::runEditCommand(fw::EditCommand::Copy, &area));
    EXPECT_EQ(clipboard->text(), "line 1\nline 2");
    EXPECT_TRUE(fw::runEditCommand(fw::EditCommand::Clear, &area));
    EXPECT_EQ(area.toPlainText(), QString());
    EXPECT_EQ(clipboard->text(), "line 1\nline 2") << "Clear leaves the clipboard alone";

    QWidget plain;
    EXPECT_FALSE(fw::runEditCommand(fw::EditCommand::Paste, &plain));
    EXPECT_FALSE(fw::runEditCommand(fw::EditCommand::Paste, nullptr));
}

TEST_F(ApplicationTest, ARightClickOnTheWindowBackgroundOpensTheMenus) {
    QWidget window;
    window.resize(200, 100);
    app.attachMenus(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), window.mapToGlobal(QPoint(10, 10)));
    // sendEvent delivers before it returns and leaves ownership with the caller, so the event can
    // live on the stack and be inspected right after. The menu has to open without blocking, or
    // the test would never reach the checks below.
    QApplication::sendEvent(&window, &event);
    EXPECT_TRUE(event.isAccepted());
    QMenu* popup = app.menuBar()->popupMenu();
    EXPECT_TRUE(popup->isVisible());
    popup->hide();
}

// A window that counts how often its close handling runs and quits from it, as the
// program's main window does.
class QuittingWindow : public QWidget {
public:
    int closes = 0;

protected:
    // Runs in the middle of the application's own quit, so the nested Quit(0) must neither close
    // the window again nor replace the exit code. Counting comes first so that a repeated close
    // would show.
    void closeEvent(QCloseEvent* event) override {
        ++closes;
        fw::Application::instance()->Quit(0);
        event->accept();
    }
};

TEST_F(ApplicationTest, QuitClosesTheWindowsOnceAndEndsTheLoopWithItsCode) {
    QuittingWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Quit(3) closes the window, whose handler calls Quit(0) in turn. The first code wins, so exec
    // returns 3.
    QTimer::singleShot(0, [&] { app.Quit(3); });
    const int code = app.exec();
    EXPECT_EQ(code, 3);
    EXPECT_EQ(window.closes, 1);
    EXPECT_FALSE(window.isVisible());
    // A quit after the loop has ended must not send the window a second close event.
    app.Quit(0);
    EXPECT_EQ(window.closes, 1);
}

// The menu path gives no code of its own, so exec is expected to return 0. No handler is
// registered for FileQuit: the item does the quitting itself.
TEST_F(ApplicationTest, TheQuitItemQuitsThroughTheApplication) {
    QuittingWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTimer::singleShot(0, [&] { app.menuBar()->find("FileQuit")->action()->trigger(); });
    EXPECT_EQ(app.exec(), 0);
    EXPECT_EQ(window.closes, 1);
    EXPECT_TRUE(app.quitting());
}

// Stands outside the fixture so that one application object exists and instance() can be compared
// with it. SetVersion must also pass the text on to Qt's own application version.
TEST(ApplicationVersion, IsWrittenMajorMinorBug) {
    fw::Application app;
    app.SetVersion(1, 0, 0);
    EXPECT_EQ(app.versionText(), "1.0.0");
    EXPECT_EQ(QCoreApplication::applicationVersion(), QStringLiteral("1.0.0"));
    EXPECT_EQ(fw::Application::instance(), &app);
}

}  // namespace
