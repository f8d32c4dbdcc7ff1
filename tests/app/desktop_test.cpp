// The program among the desktop's other programs: where its window opens, the session
// manager's save request, quit signals, a failed start-up, a speech service that does not
// answer, the menus' keys in its other windows and Qt's own texts in Japanese.

#include "app/app.h"
#include "support/window.h"
#include "framework/services/application.h"
#include "framework/services/files.h"
#include "framework/services/realservices.h"
#include "framework/services/seams.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <atomic>
#include <chrono>
#include <csignal>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using MW = kestrin::test::Window;

namespace {

// A home of the test's own, with an optional preferences file in it.
struct Home {
    QTemporaryDir dir;
    Home() { qputenv("XDG_DATA_HOME", dir.path().toUtf8()); }
    std::string file() const { return dir.path().toStdString() + "/Kestrin/Kestrin.json"; }
    void write(const std::string& text) const {
        QDir().mkpath(dir.path() + "/Kestrin");
        QFile f(QString::fromStdString(file()));
        if (f.open(QIODevice::WriteOnly)) f.write(text.data(), static_cast<qint64>(text.size()));
    }
    std::string read() const { return fw::readWholeFile(file()).value_or("<missing>"); }
    bool exists() const { return fw::fileExists(file()); }
    void remove() const { QFile::remove(QString::fromStdString(file())); }
};

// Where a window nobody placed opens: centred on the primary screen's free area.
QPoint centred() {
    QRect r(0, 0, 660, 460);
    r.moveCenter(QGuiApplication::primaryScreen()->availableGeometry().center());
    return r.topLeft();
}

}  // namespace

TEST(WindowPlace, TheSavedMembersPlaceTheRealWindowBeforeItIsShownAndTheMissingOnesKeepItsPlace) {
    struct Case {
        const char* text;
        std::optional<int> left, top;
    };
    const Case cases[] = {
        {R"({"Windowtop":0,"Windowleft":0,"speaking":false})", 0, 0},
        {R"({"Windowtop":0})", std::nullopt, 0},
        {R"({"Windowleft":0})", 0, std::nullopt},
        {R"({"Windowtop":40,"Windowleft":30})", 30, 40},
    };
    fw::ScopedFake<fw::FakeSoundOutput> sound;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Home home;
        home.write(c.text);
        MW w;
        w.open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.widget()));
        QWindow* handle = w.widget()->windowHandle();
        ASSERT_NE(handle, nullptr);
        const QPoint expected(c.left.value_or(centred().x()), c.top.value_or(centred().y()));
        EXPECT_EQ(handle->position(), expected);
        EXPECT_EQ(QPoint(static_cast<int>(w.Left()), static_cast<int>(w.Top())), expected);
        // What is saved is where the window is.
        w.Close();
        EXPECT_NE(home.read().find("\"Windowtop\":" + std::to_string(expected.y()) +
                                   ",\"Windowleft\":" + std::to_string(expected.x())),
                  std::string::npos)
            << home.read();
    }
}

TEST(WindowPlace, WithNothingSavedTheWindowOpensCentredAndThatPlaceIsSaved) {
    Home home;
    fw::ScopedFake<fw::FakeSoundOutput> sound;
    MW w;
    w.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.widget()));
    const QPoint placed = w.widget()->windowHandle()->position();
    EXPECT_EQ(placed, centred());
    EXPECT_EQ(QPoint(static_cast<int>(w.Left()), static_cast<int>(w.Top())), placed);
    w.Close();
    EXPECT_EQ(home.read(), "{\"Windowtop\":" + std::to_string(placed.y()) + ",\"Windowleft\":" +
                               std::to_string(placed.x()) + ",\"speaking\":false}");
}

TEST(Session, TheSaveRequestWritesThePreferencesAndClosesNothing) {
    Home home;
    fw::ScopedFake<fw::FakeSoundOutput> sound;
    bool stillOpen = false;
    std::string savedOnRequest;
    QTimer::singleShot(0, [&] {
        kestrin::MW* m = kestrin::mainWindow();
        m->speaking = true;
        m->SetLeft(12);
        m->SetTop(34);
        kestrin::App::instance()->commitData();
        savedOnRequest = home.read();
        stillOpen = kestrin::mainWindow() == m && m->widget()->isVisible();
        m->SetLeft(56);
        kestrin::App::instance()->chooseMenuItem("FileQuit");
    });
    EXPECT_EQ(kestrin::runMain(kestrin::program()), 0);
    EXPECT_EQ(savedOnRequest, R"({"Windowtop":34,"Windowleft":12,"speaking":true})");
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(home.read(), R"({"Windowtop":34,"Windowleft":56,"speaking":true})");
}

TEST(Signals, EachQuitSignalQuitsThroughTheQuitItemSavingOnce) {
    fw::ScopedFake<fw::FakeSoundOutput> sound;
    fw::catchQuitSignals();
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(sig);
        Home home;
        QTimer::singleShot(0, [&] {
            kestrin::mainWindow()->speaking = true;
            // Two at once: the second arrives while the first is being answered.
            std::raise(sig);
            std::raise(sig);
        });
        EXPECT_EQ(kestrin::runMain(kestrin::program()), 0);
        EXPECT_NE(home.read().find("\"speaking\":true"), std::string::npos) << home.read();
        // A signal after the quit saves nothing more and does not end the process.
        home.remove();
        std::raise(sig);
        QCoreApplication::processEvents();
        EXPECT_FALSE(home.exists());
    }
    fw::releaseQuitSignals();
}

// Wayland tells a program nothing of its window's place (it reports 0, 0): quitting there keeps
// the place saved in an X11 session and writes the switch.
TEST(Signals, QuittingWhereThePlatformReportsNoPlaceKeepsTheSavedPlace) {
    fw::ScopedFake<fw::FakeSoundOutput> sound;
    fw::ScopedFake<fw::FakeWindowPlaces> places(false);
    fw::catchQuitSignals();
    Home home;
    home.write(R"({"Windowtop":120,"Windowleft":300,"speaking":false})");
    QTimer::singleShot(0, [] {
        kestrin::MW* m = kestrin::mainWindow();
        m->SetLeft(0);
        m->SetTop(0);
        m->speaking = true;
        std::raise(SIGTERM);
    });
    EXPECT_EQ(kestrin::runMain(kestrin::program()), 0);
    EXPECT_EQ(home.read(), R"({"Windowtop":120,"Windowleft":300,"speaking":true})");
    fw::releaseQuitSignals();
}

TEST(StartUp, AFailedStartDestroysTheWindowFirstAndReturnsAnErrorCode) {
    Home home;
    fw::ScopedFake<fw::FakeSoundOutput> sound;
    kestrin::setStartupStepForTesting([] { throw std::runtime_error("no room for the window"); });
    testing::internal::CaptureStderr();
    const int code = kestrin::runMain(kestrin::program());
    const std::string err = testing::internal::GetCapturedStderr();
    kestrin::setStartupStepForTesting({});
    EXPECT_NE(code, 0);
    EXPECT_NE(err.find("no room for the window"), std::string::npos) << err;
    EXPECT_EQ(kestrin::mainWindow(), nullptr);
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->isVisible()) << w->windowTitle().toStdString();
}

namespace {

// Holds a call of a speech engine until the test opens it (or 20 s have passed).
struct Gate {
    std::promise<void> opening;
    std::shared_future<void> opened = opening.get_future().share();
    std::atomic<bool> entered{false}, left{false};
    void pass() {
        entered = true;
        opened.wait_for(std::chrono::seconds(20));
        left = true;
    }
    void open() { opening.set_value(); }
};

// An engine whose texts hang at the gate, if it has one, as with a speech service that does
// not answer; it notes the texts it was given and the thread it is destroyed on.
class HangingEngine : public fw::SpeechEngine {
public:
    HangingEngine(Gate* sayGate, std::vector<std::string>& said, std::atomic<bool>& destroyed,
                  std::thread::id& destroyedOn)
        : sayGate_(sayGate), said_(said), destroyed_(destroyed), destroyedOn_(destroyedOn) {}
    ~HangingEngine() override {
        destroyedOn_ = std::this_thread::get_id();
        destroyed_ = true;
    }
    bool say(const std::string& text) override {
        said_.push_back(text);
        if (sayGate_) sayGate_->pass();
        return true;
    }

private:
    Gate* sayGate_;
    std::vector<std::string>& said_;
    std::atomic<bool>& destroyed_;
    std::thread::id& destroyedOn_;
};

// The program's own speech, with an engine of the test's making.
struct SpeechWith : fw::RealSpeech {
    using Interface = fw::Speech;
    using fw::RealSpeech::RealSpeech;
};

}  // namespace

// Making the engine can take seconds (the speech service is started on demand) and a service
// that does not answer can hold its making or a text for good: the window goes on meanwhile,
// the quit does not wait for it, and the engine still goes on its own thread once it is free.
TEST(StartUp, ASpeechEngineThatHangsHoldsUpNeitherTheWindowNorTheQuit) {
    fw::ScopedFake<fw::FakeSoundOutput> sound;
    for (const bool makingHangs : {true, false}) {
        SCOPED_TRACE(makingHangs ? "its making hangs" : "its first text hangs");
        Home home;
        home.write(R"({"speaking":true})");
        Gate gate;
        std::atomic<bool> destroyed{false};
        std::thread::id destroyedOn;
        std::vector<std::string> said;  // written on the speech thread, read once it is idle
        fw::ScopedFake<SpeechWith> speech([&](fw::SpeechEngine::StateChanged) {
            if (makingHangs) gate.pass();
            return std::make_unique<HangingEngine>(makingHangs ? nullptr : &gate, said, destroyed, destroyedOn);
        });
        std::string afterwards;
        QTimer::singleShot(0, [&] {
            kestrin::MW* m = kestrin::mainWindow();
            QWidget* window = m->widget();
            for (char c : std::string("1+2")) QTest::keyClick(window, c);
            QTest::keyClick(window, Qt::Key_Return);
            EXPECT_TRUE(QTest::qWaitFor([&] { return gate.entered.load(); }, 5000));
            QTest::keyClick(window, '4');
            afterwards = kestrin::test::Controls(*m).ST(0).Text();
            QTest::mouseClick(kestrin::test::Controls(*m).SystemCV(0).widget(), Qt::LeftButton, {}, QPoint(9, 12));  // the red button
        });
        EXPECT_EQ(kestrin::runMain(kestrin::program()), 0);
        EXPECT_FALSE(gate.left) << "the quit waited for the engine";
        EXPECT_EQ(afterwards, "4.");
        gate.open();
        EXPECT_TRUE(QTest::qWaitFor([&] { return destroyed.load(); }, 20000));
        EXPECT_NE(destroyedOn, std::this_thread::get_id());
        // A text that came while the engine was being made is dropped with the quit.
        EXPECT_EQ(said, makingHangs ? std::vector<std::string>{} : std::vector<std::string>{"3"});
    }
}

TEST(Shortcuts, TheMenusKeysWorkWhileHelpOrAboutHasTheKeyboard) {
    fw::ScopedFake<fw::FakeSoundOutput> sound;
    for (const char* command : {"help", "about"}) {
        SCOPED_TRACE(command);
        Home home;
        bool quitByKey = false;
        QTimer::singleShot(0, [&] {
            kestrin::App* app = kestrin::App::instance();
            ASSERT_TRUE(app->chooseMenuItem(command));
            QWidget* other = std::string(command) == "help" ? app->helpWindow() : app->aboutBox();
            other->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(other));
            QTest::keyClick(other, Qt::Key_Q, Qt::ControlModifier);
            quitByKey = app->quitting();
            if (!quitByKey) app->chooseMenuItem("FileQuit");
        });
        EXPECT_EQ(kestrin::runMain(kestrin::program()), 0);
        EXPECT_TRUE(quitByKey);
        EXPECT_TRUE(home.exists());
    }
}

TEST(Translations, QtsOwnTextsAreJapanese) {
    Home home;
    fw::ScopedFake<fw::FakeSoundOutput> sound;
    QStringList texts;
    QTimer::singleShot(0, [&] {
        auto* field = qobject_cast<QLineEdit*>(kestrin::test::Controls(*kestrin::mainWindow()).EF1().widget());
        ASSERT_NE(field, nullptr);
        std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) texts << a->text();
        kestrin::App::instance()->chooseMenuItem("FileQuit");
    });
    EXPECT_EQ(kestrin::runMain(kestrin::program()), 0);
    ASSERT_FALSE(texts.isEmpty());
    for (const QString& t : texts) {
        SCOPED_TRACE(t.toStdString());
        EXPECT_TRUE(std::any_of(t.begin(), t.end(), [](QChar ch) { return ch.unicode() > 0x2000; }));
    }
}

// The window gets its icon once painted, from the hicolor icons installed with the program where
// there are some, else from the program's own picture; either way only at the sizes a window
// manager draws, since each size the icon holds is kept for the whole run (the installed ones go
// up to 512 pixels).
TEST(StartUp, TheDesktopKnowsTheProgramByItsIdAndItsIcon) {
    for (const bool installed : {false, true}) {
        SCOPED_TRACE(installed ? "icons installed" : "no icons installed");
        Home home;
        if (installed)
            for (const int n : {16, 24, 32, 48, 64, 128, 256, 512}) {
                const QString folder = home.dir.filePath(QStringLiteral("icons/hicolor/%1x%1/apps").arg(n));
                QDir().mkpath(folder);
                QImage picture(n, n, QImage::Format_ARGB32);
                picture.fill(Qt::darkCyan);
                ASSERT_TRUE(picture.save(folder + "/" KESTRIN_APP_ID ".png"));
            }
        fw::ScopedFake<fw::FakeSoundOutput> sound;
        QApplication::setWindowIcon(QIcon());  // the application's icon outlives a run
        // The icon is set once the window has been painted, so wait for it (a while at most).
        QIcon shown;
        int ticks = 0;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            shown = kestrin::mainWindow()->widget()->windowIcon();
            if (!shown.pixmap(48, 48).isNull() || ++ticks == 300) {
                poll.stop();
                kestrin::App::instance()->chooseMenuItem("FileQuit");
            }
        });
        poll.start(10);
        EXPECT_EQ(kestrin::runMain(kestrin::program()), 0);
        EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral(KESTRIN_APP_ID));
        ASSERT_FALSE(shown.pixmap(48, 48).isNull());
        EXPECT_EQ(shown.pixmap(48, 48).toImage().pixelColor(24, 24) == QColor(Qt::darkCyan), installed);
        const QList<QSize> held = shown.availableSizes();
        ASSERT_FALSE(held.isEmpty());
        for (const QSize& size : held) EXPECT_LE(size.width(), 128);
    }
}
