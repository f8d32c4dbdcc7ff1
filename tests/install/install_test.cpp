// The program as a packager installs it: `cmake --install` into a fresh prefix, the desktop
// entry, metainfo and icons checked by the desktop's own validators, and the installed binary
// started from there, ended by a signal as a logout ends it.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <memory>

namespace {

// The id comes from the build as a string literal. The desktop entry, the metainfo and the icons
// are looked up under it, so the tests follow whatever id the build was configured with.
const QString kAppId = QStringLiteral(KESTRIN_APP_ID);

// Runs a command to its end; its exit code, -1 when it could not run or did not end.
struct Outcome {
    int code = -1;
    QString output;
};
// Both output streams are merged, so a failure message built from the output shows what the
// command printed on either. A command that does not start, or is still running after the timeout
// (two minutes by default), returns early with code -1 and no output; the QProcess destructor then
// kills what is still running.
Outcome run(const QString& program, const QStringList& args, int timeoutMs = 120000) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    Outcome r;
    if (!p.waitForStarted() || !p.waitForFinished(timeoutMs)) return r;
    r.output = QString::fromLocal8Bit(p.readAll());
    // After a crash exitCode() means nothing, so -1 stands in for it. The output read so far is
    // kept in that case.
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

// One installation serves all tests of this fixture, as installing again for each would be slow.
// The tests therefore must not change the tree under the prefix; what a started program saves goes
// to a home folder of its own.
class Installed : public ::testing::Test {
protected:
    // Runs once, before the first test. The outcome is only recorded here, and SetUp turns a
    // failure into a failed test with the log.
    static void SetUpTestSuite() {
        prefixDir = new QTemporaryDir;
        const Outcome r = run(QStringLiteral(KESTRIN_CMAKE),
                          {"--install", QStringLiteral(KESTRIN_BUILD_DIR), "--prefix", prefixDir->path()});
        installLog = new QString(r.output);
        installed = r.code == 0;
    }
    // Deleting the QTemporaryDir also removes the installed tree from the disk.
    static void TearDownTestSuite() {
        delete prefixDir;
        delete installLog;
    }
    // A fatal failure in SetUp keeps the test body from running, so no test looks into a prefix
    // that was only half filled.
    void SetUp() override { ASSERT_TRUE(installed) << installLog->toStdString(); }

    static QString prefix(const QString& rel) { return prefixDir->path() + "/" + rel; }

    static QTemporaryDir* prefixDir;
    static QString* installLog;
    static bool installed;
};
QTemporaryDir* Installed::prefixDir = nullptr;
QString* Installed::installLog = nullptr;
bool Installed::installed = false;

// A file that cannot be opened reads as an empty string. A missing file thus shows up as a failed
// expectation about its content.
QString readText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The value of a key in the [Desktop Entry] group of a desktop file.
QString entryValue(const QString& text, const QString& key) {
    // The "=" belongs to the match, so the key "Name" does not stop at a "Name[ja]=" line. For
    // "Icon=abc" and the key "Icon", mid(5) leaves "abc". The first match wins.
    for (const QString& line : text.split('\n'))
        if (line.startsWith(key + "=")) return line.mid(key.size() + 1);
    // A missing key and a key without a value look the same to the caller, which is why the tests
    // below ask for isEmpty().
    return {};
}

}  // namespace

TEST_F(Installed, PutsEveryFileWhereTheDesktopLooks) {
    // Paths are relative to the prefix. The two backends are listed because they are loaded only
    // while the program runs, so a start alone would not show that one is missing.
    const QString files[] = {
        "bin/kestrin",
        "share/kestrin/Back.png",
        "share/kestrin/Back@2x.png",
        "share/kestrin/Ent.aiff",
        "share/kestrin/help.html",
        KESTRIN_BACKEND_DIR "/kestrin-sound.so",   // loaded at the first click
        KESTRIN_BACKEND_DIR "/kestrin-speech.so",  // and at the first text to read aloud
        "share/applications/" + kAppId + ".desktop",
        "share/metainfo/" + kAppId + ".metainfo.xml",
    };
    // EXPECT rather than ASSERT, so one run names every missing file.
    for (const QString& f : files) EXPECT_TRUE(QFile::exists(prefix(f))) << f.toStdString();
    EXPECT_TRUE(QFileInfo(prefix("bin/kestrin")).isExecutable());
}

TEST_F(Installed, IconsComeInEverySizeOfTheTheme) {
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        SCOPED_TRACE(size);
        // arg() replaces both places of %1: size 48 gives share/icons/hicolor/48x48/apps/.
        const QImage icon(prefix(QStringLiteral("share/icons/hicolor/%1x%1/apps/").arg(size) + kAppId + ".png"));
        // Must be fatal: the pixel reads below need a loaded image.
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.size(), QSize(size, size));
        // Drawn, not blank: the corners are clear and the middle is not.
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
        // Alpha runs from 0 to 255, so the middle may be slightly translucent but not faint. For
        // size 16 the pixel read is (8, 8).
        EXPECT_GT(qAlpha(icon.pixel(size / 2, size / 2)), 200);
    }
}

TEST_F(Installed, DesktopEntryAndMetainfoPassTheirValidators) {
    struct Case {
        const char* tool;
        QStringList args;
    };
    const Case cases[] = {
        {"desktop-file-validate", {prefix("share/applications/" + kAppId + ".desktop")}},
        {"appstreamcli", {"validate", "--no-net", prefix("share/metainfo/" + kAppId + ".metainfo.xml")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        const QString tool = QStandardPaths::findExecutable(QString::fromLatin1(c.tool));
        // A missing validator fails the test instead of skipping it, so the machine running the
        // tests needs both tools.
        ASSERT_FALSE(tool.isEmpty()) << c.tool << " is not installed";
        const Outcome r = run(tool, c.args);
        EXPECT_EQ(r.code, 0) << r.output.toStdString();
        // The text is searched besides the exit code, so an error that is merely reported fails
        // too. The output holds both streams, and upper or lower case does not matter.
        EXPECT_FALSE(r.output.contains("error", Qt::CaseInsensitive)) << r.output.toStdString();
    }
}

TEST_F(Installed, DesktopEntryNamesTheProgramItsIconAndItsPlaceInTheMenu) {
    const QString entry = readText(prefix("share/applications/" + kAppId + ".desktop"));
    EXPECT_EQ(entryValue(entry, "Categories"), "Qt;Utility;Calculator;");
    EXPECT_EQ(entryValue(entry, "Icon"), kAppId);
    // Where the icon theme looks for the name the entry gives.
    EXPECT_TRUE(QFile::exists(prefix("share/icons/hicolor/48x48/apps/" + entryValue(entry, "Icon") + ".png")));
    // A bare command name, so the desktop finds the program through PATH and the entry holds no
    // prefix.
    EXPECT_EQ(entryValue(entry, "Exec"), "kestrin");
    EXPECT_EQ(entryValue(entry, "Name"), "Kestrin");
    EXPECT_FALSE(entryValue(entry, "Name[ja]").isEmpty());
    EXPECT_FALSE(entryValue(entry, "Comment").isEmpty());
    EXPECT_FALSE(entryValue(entry, "Keywords").isEmpty());

    // The metainfo is compared as plain text, so quotes and spacing in the installed file must
    // match these strings exactly.
    const QString meta = readText(prefix("share/metainfo/" + kAppId + ".metainfo.xml"));
    EXPECT_TRUE(meta.contains("<id>" + kAppId + "</id>"));
    EXPECT_TRUE(meta.contains("<launchable type=\"desktop-id\">" + kAppId + ".desktop</launchable>"));
    EXPECT_TRUE(meta.contains("<metadata_license>CC0-1.0</metadata_license>"));
    EXPECT_TRUE(meta.contains("<content_rating type=\"oars-1.1\""));
    // The literals join into one string that includes the closing quote, so a version 1.2 is not
    // satisfied by a release 1.20.
    EXPECT_TRUE(meta.contains("<release version=\"" KESTRIN_VERSION "\""));
}

namespace {

// The installed program, started offscreen with a home of its own.
struct Started {
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    QTemporaryDir home;

    // The rest of the environment is inherited. The offscreen platform needs no display, the
    // temporary data home keeps the user's own preferences out, and the data folders are the
    // caller's choice because the resource search depends on them. start() does not wait for the
    // program; runs() does.
    Started(const QString& binary, const QString& xdgDataDirs) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_DATA_HOME", home.path());
        env.insert("XDG_DATA_DIRS", xdgDataDirs);
        process->setProcessEnvironment(env);
        process->start(binary, {});
    }
    // Empty when the program has saved nothing.
    QString preferences() const { return readText(home.path() + "/Kestrin/Kestrin.json"); }
    // Up and waiting in its event loop: still running after a moment.
    bool runs() {
        if (!process->waitForStarted()) return false;
        // Here the timeout is the success: waitForFinished gives false when the 1.5 seconds pass
        // with the program still running. A program that is up therefore costs the full wait at
        // each call.
        return !process->waitForFinished(1500);
    }
    // Call this only after runs() has returned true. Without a running process processId() is 0,
    // and kill() with 0 signals the caller's own process group, the tests included.
    void signal(int sig) { ::kill(static_cast<pid_t>(process->processId()), sig); }
    // A signal the program did not handle would end it as a crash, not as a normal exit. Normal
    // exit with code 0 thus shows that it caught the signal and left its event loop by itself.
    bool endsCleanly() {
        return process->waitForFinished(15000) && process->exitStatus() == QProcess::NormalExit &&
               process->exitCode() == 0;
    }
};

}  // namespace

TEST_F(Installed, TheInstalledProgramRunsAndEveryQuitSignalSavesItsPreferences) {
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(sig);
        // Each signal gets a new Started with an empty home, so preferences saved in an earlier
        // round cannot pass for this one's. With no usable data folder, the resources can only
        // come from beside the binary.
        Started app(prefix("bin/kestrin"), "/nonexistent");
        ASSERT_TRUE(app.runs()) << app.process->readAllStandardError().toStdString();
        app.signal(sig);
        ASSERT_TRUE(app.endsCleanly()) << app.process->exitCode();
        const QString err = QString::fromLocal8Bit(app.process->readAllStandardError());
        EXPECT_FALSE(err.contains("not found")) << err.toStdString();
        const QJsonObject saved = QJsonDocument::fromJson(app.preferences().toUtf8()).object();
        // QJsonObject returns its keys sorted, capitals first, so the list must be written in that
        // order. Comparing the whole list also catches a key too many.
        EXPECT_EQ(saved.keys(), (QStringList{"Windowleft", "Windowtop", "speaking"})) << app.preferences().toStdString();
    }
}

TEST_F(Installed, ASecondSignalWhileQuittingLeavesAWholeFile) {
    Started app(prefix("bin/kestrin"), "/nonexistent");
    ASSERT_TRUE(app.runs());
    // Sent without a pause, so that later ones can arrive during the quit. Equal pending signals
    // may merge, so the program sees at least one and not necessarily five.
    for (int i = 0; i < 5; ++i) app.signal(SIGTERM);
    ASSERT_TRUE(app.endsCleanly());
    // A file cut off in the middle does not parse, and the document is then not an object.
    const QJsonDocument saved = QJsonDocument::fromJson(app.preferences().toUtf8());
    EXPECT_TRUE(saved.isObject()) << app.preferences().toStdString();
    EXPECT_FALSE(QDir(app.home.path() + "/Kestrin").entryList(QDir::Files).size() > 1)
        << "a temporary file was left behind";
}

TEST_F(Installed, ABinaryFindsItsResourcesBesideItOrInTheDataFoldersAndSaysSoWhenNeither) {
    // A copy of the binary alone in a folder of its own: no share/kestrin beside it.
    QTemporaryDir lone;
    QDir().mkpath(lone.path() + "/bin");
    const QString binary = lone.path() + "/bin/kestrin";
    // QFile::copy takes the permissions along, so the copy can be executed.
    ASSERT_TRUE(QFile::copy(prefix("bin/kestrin"), binary));
    struct Case {
        const char* what;
        QString binary, xdgDataDirs;
        bool found;
    };
    // The second case puts a missing folder first, so the search has to go on to the next entry,
    // where it finds share/kestrin of the installation.
    const Case cases[] = {
        {"beside the binary", prefix("bin/kestrin"), "/nonexistent", true},
        {"in a data folder", binary, "/nonexistent:" + prefix("share"), true},
        {"nowhere", binary, "/nonexistent", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Started app(c.binary, c.xdgDataDirs);
        // Expected in all three cases: without its resources the program still starts and stays
        // up.
        ASSERT_TRUE(app.runs());
        app.signal(SIGTERM);
        ASSERT_TRUE(app.endsCleanly());
        const QString err = QString::fromLocal8Bit(app.process->readAllStandardError());
        // The count is exact, so the message must come once, not merely at least once.
        EXPECT_EQ(err.count("were not found"), c.found ? 0 : 1) << err.toStdString();
    }
}

// Only configures, nothing is compiled. Disabling the two packages makes an optional lookup find
// nothing and a required one stop with an error, which the exit code shows.
TEST(Build, TheProgramAloneNeedsNeitherTestNorBenchmarkLibraries) {
    QTemporaryDir build;
    const Outcome r = run(QStringLiteral(KESTRIN_CMAKE),
                      {"-S", QStringLiteral(KESTRIN_SOURCE_DIR), "-B", build.path(), "-G", "Ninja",
                       "-DBUILD_TESTING=OFF", "-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON",
                       "-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON"});
    ASSERT_EQ(r.code, 0) << r.output.toStdString();
    // The Ninja generator writes its targets to this one text file, so searching it tells what was
    // configured.
    const QString ninja = readText(build.path() + "/build.ninja");
    EXPECT_TRUE(ninja.contains("build bin/kestrin:") || ninja.contains("bin/kestrin"));
    EXPECT_FALSE(ninja.contains("test_app")) << "tests were configured";
    EXPECT_FALSE(ninja.contains("bench_text_bench")) << "benchmarks were configured";
}

// ---- The resources search and a start without resources, in this process ----------------------

#include "app/app.h"
#include "framework/services/resource_folder.h"
#include "framework/services/seams.h"
#include "support/window.h"

#include <QMessageBox>
#include <QTest>
#include <QTimer>

TEST(ResourceSearch, BesideTheBinaryFirstThenEachDataFolderInItsOrder) {
    QTemporaryDir root;
    // Creates a folder and returns its path without a trailing slash. A complete folder gets an
    // empty Back.png, the file the search is asked for.
    auto make = [&](const QString& rel, bool complete) {
        QDir().mkpath(root.path() + "/" + rel);
        if (complete) QFile(root.path() + "/" + rel + "/Back.png").open(QIODevice::WriteOnly);
        return (root.path() + "/" + rel).toStdString();
    };
    const std::string beside = make("prefix/share/kestrin", true);
    const std::string empty = make("empty/kestrin", false);
    const std::string first = make("first/kestrin", true);
    const std::string second = make("second/kestrin", true);
    const std::string exe = (root.path() + "/prefix/bin").toStdString();
    const std::string lone = (root.path() + "/lone/bin").toStdString();
    const std::string r = root.path().toStdString();
    struct Case {
        std::string exeFolder, xdg, found;
    };
    // In the first row both folders have the file and the one beside the binary wins. In the
    // second the empty folder is passed over and "second" wins because it is listed before
    // "first".
    const Case cases[] = {
        {exe, r + "/first", beside + "/"},
        {lone, r + "/empty:" + r + "/second:" + r + "/first", second + "/"},
        {lone, "relative/first:" + r + "/first", first + "/"},  // relative entries are ignored
        {lone, r + "/empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg);
        EXPECT_EQ(fw::findResourcesFolder(fw::resourceCandidates(c.exeFolder, c.xdg), "Back.png"), c.found);
    }
    EXPECT_EQ(fw::resourceCandidates(lone, "").back(), "/usr/share/kestrin") << "the default data folders";
}

TEST(ResourceSearch, WithoutResourcesTheProgramStartsAndSaysSoOnceWithoutBlocking) {
    QTemporaryDir home, nothing;
    // Set before the program runs in this process, so it does not read or write the user's
    // preferences.
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    fw::ScopedFake<fw::FakeSoundOutput> sound;
    fw::setResourcesFolderForTesting(nothing.path().toStdString());
    // Each flag starts at the value that fails, so the test cannot pass if the timer below never
    // fires.
    bool shown = false, modal = true, calculates = false;
    // Queued before runMain, which blocks; it fires once the event loop is running.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(kestrin::missingResourcesBox());
        ASSERT_NE(box, nullptr);
        shown = box->isVisible();
        // Looks at the box itself and at any other modal widget, since either would block the
        // calculator.
        modal = box->isModal() || QApplication::activeModalWidget() != nullptr;
        // The calculator goes on behind the box.
        kestrin::MW* m = kestrin::mainWindow();
        QTest::mouseClick(kestrin::test::Controls(*m).BB(7).widget(), Qt::LeftButton);
        calculates = kestrin::test::Controls(*m).ST(0).Text() == "7.";
        // Ends the event loop so that runMain returns.
        kestrin::App::instance()->chooseMenuItem("FileQuit");
    });
    testing::internal::CaptureStderr();
    const int code = kestrin::runMain(kestrin::program());
    const std::string err = testing::internal::GetCapturedStderr();
    fw::setResourcesFolderForTesting("");
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(modal);
    EXPECT_TRUE(calculates);
    EXPECT_NE(err.find("were not found"), std::string::npos) << err;
    // The first and last place being the same means one occurrence. The check above is needed with
    // it, as both searches would also agree on a text without the message.
    EXPECT_EQ(err.find("were not found"), err.rfind("were not found")) << "said once";
}
