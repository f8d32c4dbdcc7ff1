#include "app/app.h"

#include "app/mw.h"
#include "framework/services/resource_folder.h"
#include "framework/services/startup.h"

#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QTranslator>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <iostream>
#include <memory>

namespace kestrin {

namespace {
std::unique_ptr<MW> theWindow;
QPointer<QMessageBox> missingBox;
std::function<void()> startupStepForTesting;

// The program's icon, for its windows and the About box, at the sizes window managers and task
// bars draw; launchers take larger ones from the desktop entry. The pictures are the hicolor
// icons installed with the program, where the desktop finds them too, else the program's own
// picture. Qt's theme lookup is not used for it: it reads the whole theme index, and the icon it
// gives keeps every size it was asked for (the hicolor theme answers 64 pixels from the
// 512-pixel picture) for the whole run.
QIcon programIcon() {
    QImage own;  // read only where a size is not installed
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128}) {
        // XDG_DATA_HOME, then the folders of XDG_DATA_DIRS, as the desktop looks.
        const QString file = QStandardPaths::locate(
            QStandardPaths::GenericDataLocation,
            QStringLiteral("icons/hicolor/%1x%1/apps/" KESTRIN_APP_ID ".png").arg(size));
        QImage image;
        if (!file.isEmpty()) image.load(file);
        if (image.isNull()) {
            if (own.isNull()) own.load(QString::fromStdString(fw::resourcesFolder() + "Kestrin.png"));
            if (!own.isNull()) image = own.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(std::move(image)));
    }
    return icon;
}

// The program speaks Japanese, so Qt's own texts (a field's context menu, the file dialog)
// do too, whatever the desktop's language.
void loadQtTranslations() {
    static QTranslator* qt = nullptr;
    if (qt) return;
    qt = new QTranslator(QCoreApplication::instance());
    if (qt->load(QStringLiteral("qt_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
}

// A binary without its pictures and sounds still runs, but says so: once on standard error and
// in a box that does not stop the calculator.
void reportMissingResources() {
    if (fw::resourcesFound()) return;
    static bool toldOnStderr = false;
    if (!toldOnStderr) {
        toldOnStderr = true;
        std::cerr << "kestrin: the pictures and sounds were not found (looked in "
                  << fw::resourcesFolder() << " and $XDG_DATA_DIRS/kestrin); starting without them\n";
    }
    if (missingBox) return;
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Kestrin"),
                                QStringLiteral("画像と音のファイルが見つかりません。\n"
                                               "Kestrin はそれらなしで起動します。\n"
                                               "インストールを確かめてください。"),
                                QMessageBox::Ok, theWindow ? theWindow->widget() : nullptr);
    box->setWindowModality(Qt::NonModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setAttribute(Qt::WA_QuitOnClose, false);
    box->show();
    missingBox = box;
}

// A window manager draws the title bold and centred in a bar some two lines of its font high,
// between square buttons: a window with three at one end keeps as much room at the other.
int widthForTitle(const QString& title) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    constexpr int kButtonsAtOneEnd = 3;
    return metrics.horizontalAdvance(title) + 2 * kButtonsAtOneEnd * 2 * metrics.lineSpacing();
}
}  // namespace

MW* mainWindow() { return theWindow.get(); }
QWidget* missingResourcesBox() { return missingBox; }
void setStartupStepForTesting(std::function<void()> step) { startupStepForTesting = std::move(step); }

// ---- Menu bar ----------------------------------------------------------------------------------

namespace {

std::unique_ptr<fw::MenuItem> item(const std::string& name, const std::string& caption,
                                   const std::string& shortcut, std::int64_t index = -1) {
    auto m = std::make_unique<fw::MenuItem>();
    m->SetName(name);
    m->SetAutoEnabled(true);
    if (index >= 0) m->SetIndex(index);
    m->SetValue(caption);
    m->SetVisible(true);
    m->SetShortcut(shortcut);
    return m;
}

std::unique_ptr<fw::MenuItem> separator(const std::string& name) {
    auto m = std::make_unique<fw::MenuItem>();
    m->SetName(name);
    m->SetAutoEnabled(true);
    m->SetValue("-");
    m->SetVisible(true);
    return m;
}

}  // namespace

MainMenuBar::MainMenuBar() {
    Untitled0();
    Untitled1();
    Untitled2();
}

void MainMenuBar::Untitled0() {
    AddMenu(item("FileMenu", "ファイル", ""));
    auto quit = std::make_unique<fw::QuitMenuItem>();
    quit->SetName("FileQuit");
    quit->SetAutoEnabled(true);
    quit->SetValue("終了");
    quit->SetVisible(true);
    quit->SetShortcut("");
    Child("FileMenu")->AddMenu(std::move(quit));
}

void MainMenuBar::Untitled1() {
    AddMenu(item("EditMenu", "編集", ""));
    fw::MenuItem* edit = Child("EditMenu");
    edit->AddMenu(item("EditUndo", "取り消す", "Cmd+Z"));
    edit->AddMenu(separator("EditSeparator1"));
    edit->AddMenu(item("EditCut", "カット", "Cmd+X"));
    edit->AddMenu(item("EditCopy", "コピー", "Cmd+C"));
    edit->AddMenu(item("EditPaste", "貼り付け", "Cmd+V"));
    edit->AddMenu(item("EditClear", "削除", ""));
    edit->AddMenu(separator("EditSeparator2"));
    edit->AddMenu(item("EditSelectAll", "すべてを選択", "Cmd+A"));
}

void MainMenuBar::Untitled2() {
    AddMenu(item("HelpMenu", "ヘルプ", "", 0));
    fw::MenuItem* help = Child("HelpMenu");
    help->AddMenu(item("help", "Kestrinヘルプ", "", 0));
    help->AddMenu(item("about", "Kestrinについて...", "", 0));
    // There are no settings to change: the item shows it by being disabled.
    help->AddMenu(item("prefarance", "環境設定", "Cmd+,", 0))->SetEnabled(false);
}

// ---- Application -------------------------------------------------------------------------------

App::App() = default;
App::~App() = default;

App* App::instance() { return dynamic_cast<App*>(fw::Application::instance()); }

void App::Event_Open() {
    if (theWindow) theWindow->KeyScript(0);
}

void App::Event_CommitData() {
    if (theWindow) theWindow->SavePreferences();
}

bool App::aboutAction(std::int64_t) {
    if (!about_) {
        // Shown without a modal loop: the calculator stays usable behind it.
        auto* box = new QDialog(theWindow ? theWindow->widget() : nullptr,
                                Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
        const QString title = QStringLiteral("Kestrinについて");
        box->setWindowTitle(title);
        auto* layout = new QVBoxLayout(box);
        auto* icon = new QLabel(box);
        icon->setPixmap(programIcon().pixmap(96, 96));
        icon->setAlignment(Qt::AlignCenter);
        auto* text = new QLabel(QStringLiteral("<b>Kestrin</b><br>バージョン %1<br>関数電卓・式計算・コード変換")
                                    .arg(QString::fromStdString(versionText())),
                                box);
        text->setAlignment(Qt::AlignCenter);
        auto* ok = new QPushButton(QStringLiteral("OK"), box);
        QObject::connect(ok, &QPushButton::clicked, box, &QDialog::hide);
        layout->addWidget(icon);
        layout->addWidget(text);
        layout->addWidget(ok);
        // One size, told to the window manager, wide enough for the whole title in its bar.
        const QSize content = box->sizeHint();
        box->setFixedSize(std::max(content.width(), widthForTitle(title)), content.height());
        attachShortcuts(box);
        about_ = box;
    }
    about_->show();
    about_->raise();
    return true;
}

bool App::helpAction(std::int64_t) {
    if (!help_) {
        auto* browser = new QTextBrowser();
        browser->setWindowTitle(QStringLiteral("Kestrinヘルプ"));
        browser->setAttribute(Qt::WA_QuitOnClose, false);
        browser->resize(640, 560);
        browser->setOpenExternalLinks(false);
        browser->setSource(QUrl::fromLocalFile(QString::fromStdString(fw::resourcesFolder() + "help.html")));
        attachShortcuts(browser);
        help_ = browser;
    }
    help_->show();
    help_->raise();
    return true;
}

// ---- Start-up ------------------------------------------------------------------------------------

namespace {

void newAppInstance() {
    // One application object a process: a second start (as tests make) replaces the first.
    delete App::instance();
    auto* app = new App();  // lives until the process ends
    // The project's version, as the build passes it.
    app->SetVersion(KESTRIN_VERSION_MAJOR, KESTRIN_VERSION_MINOR, KESTRIN_VERSION_PATCH);
    app->SetMenuBar(std::make_unique<MainMenuBar>());
}

void applicationAddMenuHandlers() {
    App* app = App::instance();
    app->addMenuHandler("about", [app](std::int64_t i) { return app->aboutAction(i); });
    app->addMenuHandler("help", [app](std::int64_t i) { return app->helpAction(i); });
}

MW& makeDefaultView(const Program& program) {
    if (!theWindow) theWindow = std::make_unique<MW>(program.window);
    return *theWindow;
}

}  // namespace

void earlyStartup(const Program& program) {
    fw::awaitStartup();
    // High-resolution drawing is always on in Qt 6.
    loadQtTranslations();
    // The desktop finds the program's entry and icon by this name (the Wayland app id).
    QGuiApplication::setDesktopFileName(QStringLiteral(KESTRIN_APP_ID));
    program.initFileTypes();
    newAppInstance();
    applicationAddMenuHandlers();
}

void lateStartup(const Program& program) {
    MW& w = makeDefaultView(program);
    App::instance()->attachMenus(w.widget());
    // Reading the icon's pictures is work the first paint need not wait for: the window is
    // given it right after.
    w.whenPainted([] {
        QApplication::setWindowIcon(programIcon());
#ifdef __GLIBC__
        // Building the window leaves freed heap behind; give it back rather than keep it.
        malloc_trim(0);
#endif
    });
    w.open();
    reportMissingResources();
    if (startupStepForTesting) startupStepForTesting();
}

int runMain(const Program& program) {
    try {
        earlyStartup(program);
        lateStartup(program);
        const int code = App::instance()->exec();
        theWindow.reset();
        return code;
    } catch (const std::exception& e) {
        std::cerr << "Kestrin could not start: " << e.what() << "\n";
    } catch (...) {
        std::cerr << "Kestrin could not start\n";
    }
    // The window goes now, while the QApplication it needs still exists.
    theWindow.reset();
    return 1;
}

}  // namespace kestrin
