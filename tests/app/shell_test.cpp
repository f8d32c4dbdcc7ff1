// The shell on the real window: preferences through a real file, the frame's mouse handling,
// the pictures by state and the click sounds.

#include "app/app.h"
#include "app/resources.h"
#include "framework/services/files.h"
#include "framework/services/resource_folder.h"
#include "framework/services/seams.h"
#include "support/small_disk.h"
#include "support/unprivileged.h"
#include "support/window.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>
#include <optional>

#include <sys/stat.h>

using MW = kestrin::test::Window;

namespace {

// Each test runs against its own temporary data home, with the clipboard, speech, sound and tick
// services faked. Helpers write the preferences file before a window opens and read it back after
// a close. Since the window loads the file in open() and saves it in Close(), a test must write
// its text before calling openWindow().
class ShellTest : public ::testing::Test {
protected:
    // The variable is set before a window exists, so both loading and saving look under the
    // temporary folder. Only the paths are worked out here. The Kestrin folder itself is not made,
    // so a test that writes nothing begins as a first run.
    ShellTest() {
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        folder = home.path().toStdString() + "/Kestrin";
        file = folder + "/Kestrin.json";
    }

    // The folder is made first because QFile creates no directories. Opening with WriteOnly
    // truncates, so a short text leaves nothing of a longer one before it. The ASSERT leaves only
    // this helper; the calling test carries on.
    void writePreferences(const std::string& text) {
        QDir().mkpath(QString::fromStdString(folder));
        QFile f(QString::fromStdString(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.data(), static_cast<qint64>(text.size()));
    }

    // The marker stands in when there is no content to return, so a comparison fails with a
    // readable text instead of an empty one.
    std::string readPreferences() { return fw::readWholeFile(file).value_or("<missing>"); }

    // The reference is good until the next openWindow() or w.reset(). The assignment builds the
    // new window before it destroys the old one, so loops that need the old one gone first reset w
    // themselves.
    MW& openWindow() {
        w = std::make_unique<MW>();
        w->open();
        return *w;
    }

    // A point of the window's background that no control covers.
    QPoint backgroundPoint() {
        // Searches row by row in steps of 3 pixels over the 660 by 460 window and takes the first
        // point where childAt() finds no child. A window must be open already.
        for (int y = 2; y < 460; y += 3)
            for (int x = 2; x < 660; x += 3)
                if (!w->widget()->childAt(x, y)) return {x, y};
        // A non-fatal failure: the caller still gets a null point and goes on.
        ADD_FAILURE() << "no free background";
        return {};
    }

    QTemporaryDir home;
    std::string folder, file;
    fw::ScopedFake<fw::FakeClipboard> clipboard;
    fw::ScopedFake<fw::FakeSpeech> speech;
    fw::ScopedFake<fw::FakeSoundOutput> sound;
    fw::ScopedFake<fw::FakeTicks> ticks;
    // Declared last and so destroyed first: the window goes while the fakes and the temporary
    // folder are still there.
    std::unique_ptr<MW> w;
};

QRect screenArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

}  // namespace

// Speaker1 is the picture for reading aloud switched off. The place is set by hand before closing
// so that the saved text can be compared exactly, including the order of its members and the lack
// of blanks.
TEST_F(ShellTest, FirstRunRestoresNothingAndClosingWritesTheFile) {
    MW& m = openWindow();
    EXPECT_FALSE(m.speaking);
    EXPECT_EQ(m.Speaker().Backdrop(), kestrin::Speaker1());
    EXPECT_EQ(m.ST(0).Text(), "0.");  // the calculator was reset
    m.SetLeft(30);
    m.SetTop(40);
    m.speaking = true;
    m.Close();
    EXPECT_EQ(readPreferences(), R"({"Windowtop":40,"Windowleft":30,"speaking":true})");
}

// An empty optional means that the member must have no effect, so the window keeps the place it
// had before open().
TEST_F(ShellTest, RestoresPositionAndSwitchMemberByMember) {
    struct Case {
        const char* text;
        std::optional<int> top, left;
        bool speaking;
    };
    // Each member stands or falls alone. In the third case 12.5 is no whole number, so the top is
    // ignored while the left of 90 is still applied, and "true" in quotes is a string, so the
    // switch stays off. Unknown members do no harm, and a text that is not a JSON object applies
    // nothing.
    const Case cases[] = {
        {R"({"Windowtop":120,"Windowleft":100,"speaking":true})", 120, 100, true},
        {R"({"speaking":true})", std::nullopt, std::nullopt, true},
        {R"({"Windowtop":12.5,"Windowleft":90,"speaking":"true"})", std::nullopt, 90, false},
        {R"({"Windowtop":50,"Windowleft":60,"speaking":false,"extra":[1,2]})", 50, 60, false},
        {"", std::nullopt, std::nullopt, false},
        {"   \n", std::nullopt, std::nullopt, false},
        {"[]", std::nullopt, std::nullopt, false},
        {"{not json", std::nullopt, std::nullopt, false},
        {"\x01\xff\xfe", std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        writePreferences(c.text);
        w = std::make_unique<MW>();
        // Read between construction and open(), since open() is what applies the file.
        const std::int64_t firstTop = w->Top(), firstLeft = w->Left();
        w->open();
        EXPECT_EQ(w->Top(), c.top.value_or(static_cast<int>(firstTop)));
        EXPECT_EQ(w->Left(), c.left.value_or(static_cast<int>(firstLeft)));
        EXPECT_EQ(w->speaking, c.speaking);
        EXPECT_EQ(w->Speaker().Backdrop(), c.speaking ? kestrin::Speaker0() : kestrin::Speaker1());
        EXPECT_EQ(readPreferences(), c.text);  // loading never rewrites the file
        w.reset();
    }
}

// A file larger than 1 MiB is damaged: nothing of it is applied and it stays as it is until the
// next save replaces it. Padding with blanks keeps the text a valid object of the same members.
TEST_F(ShellTest, APreferencesFileOverOneMebibyteIsTreatedAsDamaged) {
    // The closing brace is included but the opening one is not, because the padding goes between
    // the two.
    const std::string members = R"("Windowtop":120,"Windowleft":100,"speaking":true})";
    struct Case {
        std::size_t size;
        bool applied;
    } cases[] = {{1u << 20, true}, {(1u << 20) + 1, false}, {3u << 20, false}};
    // The limit itself is still accepted: 1048576 bytes are applied and 1048577 are not.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // One brace, the blanks and the 49 bytes of members add up to the wanted size: for 1048576
        // bytes that is 1048526 blanks.
        const std::string text = "{" + std::string(c.size - 1 - members.size(), ' ') + members;
        ASSERT_EQ(text.size(), c.size);
        writePreferences(text);
        w = std::make_unique<MW>();
        w->open();
        EXPECT_EQ(w->speaking, c.applied);
        EXPECT_EQ(w->Top() == 120 && w->Left() == 100, c.applied);
        // Compared inside EXPECT_TRUE so that a failure does not print texts of a megabyte or
        // more.
        EXPECT_TRUE(readPreferences() == text) << "loading leaves the file alone";
        w.reset();
    }
    // The 3 MiB file of the last case is still on disk here, so this close shows a damaged file
    // being replaced by a normal one.
    MW& m = openWindow();
    m.Close();
    EXPECT_EQ(readPreferences(), "{\"Windowtop\":" + std::to_string(m.Top()) + ",\"Windowleft\":" +
                                     std::to_string(m.Left()) + ",\"speaking\":false}");
}

// Both coordinates lie far outside the screen, in opposite directions, so each has to be corrected
// separately.
TEST_F(ShellTest, AnOffScreenPositionIsBroughtBackWhole) {
    const QRect area = screenArea();
    const std::string text = R"({"Windowtop":-5000,"Windowleft":90000,"speaking":false})";
    writePreferences(text);
    MW& m = openWindow();
    const QRect placed(static_cast<int>(m.Left()), static_cast<int>(m.Top()), 660, 460);
    // The second half lets the test pass on a screen smaller than the window, which could never
    // contain it.
    EXPECT_TRUE(area.contains(placed) || (area.width() < 660 || area.height() < 460))
        << placed.x() << "," << placed.y() << " in " << area.width() << "x" << area.height();
    // The corrected place lives only in the window until a save; opening does not write it back.
    EXPECT_EQ(readPreferences(), text);
}

TEST_F(ShellTest, AnUnwritableFolderLosesOnlyTheSave) {
    // A file where the folder should be: the folder cannot be made.
    QFile blocker(QString::fromStdString(folder));
    // Opening for writing creates an empty file with the folder's name, which stops the folder
    // from being made.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    MW& m = openWindow();
    EXPECT_NO_THROW(m.Close());
    EXPECT_FALSE(fw::fileExists(file));
}

TEST_F(ShellTest, AFullDiskKeepsTheOldPreferencesWhole) {
    kestrin::testing::SmallDisk disk;
    // The small disk cannot be mounted everywhere, so the test is skipped with the reason instead
    // of failing.
    if (!disk.mounted()) GTEST_SKIP() << disk.whyNot();
    // Moves the fixture onto the small disk. The variable steers the program, while folder and
    // file steer the helpers, so all three must change together and before the window is made.
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(disk.path()));
    folder = disk.path() + "/Kestrin";
    file = folder + "/Kestrin.json";
    const std::string old = R"({"Windowtop":120,"Windowleft":300,"speaking":true})";
    writePreferences(old);
    MW& m = openWindow();
    m.speaking = false;
    m.SetLeft(10);
    // Filled only after the old file is written and the window is open, so that the save is the
    // step that meets the full disk.
    disk.fill();
    EXPECT_NO_THROW(m.Close());
    EXPECT_EQ(readPreferences(), old);
    // Hidden files are listed too, so a half-written temporary file left beside the old one would
    // be noticed under a dotted name as well.
    EXPECT_EQ(QDir(QString::fromStdString(folder)).entryList(QDir::Files | QDir::Hidden), QStringList{"Kestrin.json"});
}

// A preferences file that is there but cannot be read may still hold what the user had: quitting
// leaves it as it is and says so in one line on standard error. (A missing or damaged one is
// written, as the tests above show.)
TEST_F(ShellTest, APreferencesFileThatCannotBeReadIsLeftAsItIsOnQuit) {
    const std::string saved = R"({"Windowtop":120,"Windowleft":300,"speaking":true})";
    // make puts the obstacle in place of the file, and unchanged tells after the quit whether it
    // is still there untouched.
    struct Case {
        const char* what;
        std::function<void()> make;
        std::function<bool()> unchanged;
        bool withoutRootsRights = false;
    };
    const QString path = QString::fromStdString(file);
    // Uses stat() because opening a pipe to look at it would block while nobody writes to it.
    const auto isFifo = [&] {
        struct stat info {};
        return ::stat(file.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
    };
    // The folder case holds a subfolder so that emptying or replacing it would show.
    const Case cases[] = {
        {"a folder in its place", [&] { ASSERT_TRUE(QDir().mkpath(path + "/inside")); },
         [&] { return QFileInfo(path + "/inside").isDir(); }},
        {"a pipe in its place", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, isFifo},
        // Root reads a file of no permissions all the same: the quit is met without its rights,
        // in a folder the user may write, as a user's own file would be.
        {"a file of no permissions",
         [&] {
             writePreferences(saved);
             ASSERT_TRUE(QFile::setPermissions(path, {}));
             // QTemporaryDir makes its folder for the owner alone. Without these rights a process
             // that has given up root could not even reach the file, and the case would test the
             // folders instead of the file's own permissions.
             const auto all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                              QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                              QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
             ASSERT_TRUE(QFile::setPermissions(home.path(), all));
             ASSERT_TRUE(QFile::setPermissions(QString::fromStdString(folder), all));
         },
         [&] {
             struct stat info {};
             // The mask drops the file type and keeps the permission bits. Both checks are needed:
             // a replaced file would come with new permissions, and a rewritten one with a new
             // text.
             return ::stat(file.c_str(), &info) == 0 && (info.st_mode & 07777) == 0 &&
                    readPreferences() == saved;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears away what the case before left, be it a folder, a pipe or a file, so that make()
        // finds the name free.
        QDir(QString::fromStdString(folder)).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
        c.make();
        MW& m = openWindow();
        // Differs from the saved text, so a save that went through after all would change the
        // file.
        m.speaking = false;
        testing::internal::CaptureStderr();
        {
            // Engaged only for the case that needs it and only after the window is open, so
            // nothing but the close runs without the rights. It ends with the block, and the
            // checks below run outside it.
            std::optional<kestrin::testing::WithoutRootsRights> unprivileged;
            if (c.withoutRootsRights) {
                EXPECT_TRUE(unprivileged.emplace().permissionsHold());
            }
            m.Close();
        }
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(c.unchanged());
        const QStringList lines = QString::fromStdString(err).split('\n', Qt::SkipEmptyParts);
        // Counts just the lines that name the file, so other output on standard error does not
        // upset the test.
        EXPECT_EQ(lines.filter(QString::fromStdString(file)).size(), 1) << err;
        EXPECT_TRUE(err.find("left as it is") != std::string::npos) << err;
        w.reset();
    }
}

// The place and the switch come back unchanged, while the unknown member is not carried over.
TEST_F(ShellTest, SaveReplacesTheWholeFileWithTheThreeMembers) {
    writePreferences(R"({"Windowtop":10,"Windowleft":20,"speaking":true,"other":1})");
    MW& m = openWindow();
    m.Close();
    EXPECT_EQ(readPreferences(), R"({"Windowtop":10,"Windowleft":20,"speaking":true})");
    // No temporary file of this name may stay behind after a successful save.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(file) + ".tmp"));
}

// Where the platform keeps the window's place to itself (Wayland, which reports 0, 0), the save
// keeps the place saved where it was known and still writes the switch; other members go as
// always. Where it reports the place, the window's place is written.
TEST_F(ShellTest, WhereThePlatformReportsNoPlaceTheSaveKeepsTheSavedPlace) {
    struct Case {
        std::optional<bool> reported;  // nothing: the real platform's answer (offscreen)
        const char* saved;             // nullptr: no file
        const char* written;
    };
    // Each window is moved to left 5, top 6 before closing, so those numbers in the result mean
    // that the window's own place was written. Unreported, the stored numbers survive even off
    // screen: -7000 and -40 are kept as they are. A stored member that is no whole number is
    // dropped, so 12.5 vanishes and only the left of 90 remains.
    const Case cases[] = {
        {false, R"({"Windowtop":120,"Windowleft":300,"speaking":false})", R"({"Windowtop":120,"Windowleft":300,"speaking":true})"},
        {false, R"({"speaking":false,"Windowleft":-7000,"Windowtop":-40})", R"({"Windowtop":-40,"Windowleft":-7000,"speaking":true})"},
        {false, R"({"Windowtop":12.5,"Windowleft":90,"speaking":false,"other":1})", R"({"Windowleft":90,"speaking":true})"},
        {false, R"({"speaking":false})", R"({"speaking":true})"},
        {false, "{not json", R"({"speaking":true})"},
        {false, nullptr, R"({"speaking":true})"},
        {true, R"({"Windowtop":120,"Windowleft":300,"speaking":false})", R"({"Windowtop":6,"Windowleft":5,"speaking":true})"},
        {std::nullopt, R"({"Windowtop":120,"Windowleft":300,"speaking":false})", R"({"Windowtop":6,"Windowleft":5,"speaking":true})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved ? c.saved : "no file");
        SCOPED_TRACE(c.reported ? (*c.reported ? "reported" : "not reported") : "offscreen");
        // Without this the case with no file would find the one saved by the case before.
        QFile::remove(QString::fromStdString(file));
        if (c.saved) writePreferences(c.saved);
        // Stays empty for the offscreen cases, so that the real service answers. Otherwise the
        // fake must be in place before the window opens and last until it has closed.
        std::optional<fw::ScopedFake<fw::FakeWindowPlaces>> places;
        if (c.reported) places.emplace(*c.reported);
        MW& m = openWindow();
        m.SetLeft(5);
        m.SetTop(6);
        m.speaking = true;
        m.Close();
        EXPECT_EQ(readPreferences(), c.written);
        w.reset();
    }
}

// The limit is exclusive: clicks at ticks 1000 and 1029 are 29 apart and minimise, while 1000 and
// 1030 do not. Each gap gets a new window, since the first one ends up minimised.
TEST_F(ShellTest, DoubleClickOnTheBackgroundMinimisesUnder30Ticks) {
    for (int gap : {29, 30}) {
        SCOPED_TRACE(gap);
        MW& m = openWindow();
        const QPoint p = backgroundPoint();
        ticks->set(1000);
        QTest::mouseClick(m.widget(), Qt::LeftButton, {}, p);
        EXPECT_FALSE(m.widget()->isMinimized());
        ticks->advance(gap);
        QTest::mouseClick(m.widget(), Qt::LeftButton, {}, p);
        EXPECT_EQ(m.widget()->isMinimized(), gap < 30);
        // The tick of the latest click is remembered whether or not it counted as a double click.
        EXPECT_EQ(m.doubleClick, 1000 + gap);
    }
}

// XX and YY keep the pressed point in window coordinates, and each drag adds the pointer's
// distance from that point to the window's place: 100 + 10 = 110, then 110 - 3 = 107. Were the
// anchor moved along with the pointer, the second drag would count as -13 and end at 97.
TEST_F(ShellTest, DraggingTheBackgroundMovesTheWindowByThePointersTravel) {
    MW& m = openWindow();
    m.SetLeft(100);
    m.SetTop(80);
    const QPoint p = backgroundPoint();
    ticks->set(5000);
    EXPECT_TRUE(m.Event_MouseDown(p.x(), p.y()));
    EXPECT_EQ(m.XX, p.x());
    EXPECT_EQ(m.YY, p.y());
    m.Event_MouseDrag(p.x() + 10, p.y() + 5);
    EXPECT_EQ(m.Left(), 110);
    EXPECT_EQ(m.Top(), 85);
    // The anchor stays: the pointer is at the anchor again after each move.
    m.Event_MouseDrag(p.x() - 3, p.y());
    EXPECT_EQ(m.Left(), 107);
    EXPECT_EQ(m.Top(), 85);
}

TEST_F(ShellTest, SpeakerSwitchAndButtonsShowTheirPictures) {
    MW& m = openWindow();
    // Events are sent straight to the widget, so the result does not depend on where the real
    // pointer is.
    auto enter = [](QWidget* target) {
        QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(target, &e);
    };
    auto leave = [](QWidget* target) {
        QEvent e(QEvent::Leave);
        QCoreApplication::sendEvent(target, &e);
    };
    // Four pictures cover the switch: Speaker1 for off and Speaker0 for on, with Speaker11 and
    // Speaker01 for the same states under the pointer.
    enter(m.Speaker().widget());
    EXPECT_EQ(m.Speaker().Backdrop(), kestrin::Speaker11());
    QTest::mouseClick(m.Speaker().widget(), Qt::LeftButton, {}, QPoint(16, 16));
    EXPECT_TRUE(m.speaking);
    EXPECT_EQ(m.Speaker().Backdrop(), kestrin::Speaker0());  // the new state, pointer or not
    leave(m.Speaker().widget());
    // After a click the picture for the pointer appears only once the pointer has left and come in
    // again.
    enter(m.Speaker().widget());
    EXPECT_EQ(m.Speaker().Backdrop(), kestrin::Speaker01());
    leave(m.Speaker().widget());
    EXPECT_EQ(m.Speaker().Backdrop(), kestrin::Speaker0());

    enter(m.SystemCV(0).widget());
    EXPECT_EQ(m.SystemCV(0).Backdrop(), kestrin::ButtonRI());
    leave(m.SystemCV(0).widget());
    EXPECT_EQ(m.SystemCV(0).Backdrop(), kestrin::ButtonR());
    // Unlike button 0, this one shows ButtonG with the pointer over it.
    enter(m.SystemCV(2).widget());
    EXPECT_EQ(m.SystemCV(2).Backdrop(), kestrin::ButtonG());
    // Press and release are sent apart because the window is minimised by the press already; the
    // release only brings the normal picture back.
    QTest::mousePress(m.SystemCV(1).widget(), Qt::LeftButton, {}, QPoint(9, 12));
    EXPECT_EQ(m.SystemCV(1).Backdrop(), kestrin::ButtonYP());
    EXPECT_TRUE(m.widget()->isMinimized());
    QTest::mouseRelease(m.SystemCV(1).widget(), Qt::LeftButton, {}, QPoint(9, 12));
    EXPECT_EQ(m.SystemCV(1).Backdrop(), kestrin::ButtonY());
}

// On a screen of ratio 1 the controls show their 1x files pixel for pixel, not the doubled
// files shrunk.
TEST_F(ShellTest, AtRatioOneThePicturesShowTheir1xFiles) {
    MW& m = openWindow();
    // Fatal, because at another ratio a pixel-for-pixel comparison would mean nothing.
    ASSERT_EQ(m.widget()->devicePixelRatioF(), 1.0);
    struct Case {
        const char* file;
        fw::Canvas* canvas;
    } cases[] = {
        {"Ruler0.png", &m.RCV(0)}, {"Ruler1.png", &m.RCV(1)},    {"note.png", &m.CV(0)},
        {"ButtonR.png", &m.SystemCV(0)}, {"Speaker1.png", &m.Speaker()},
    };
    for (const Case& c : cases) {
        // Both images use the same premultiplied format, so that equal pixels have equal values.
        const QImage file = QImage(QString::fromStdString(fw::resourcesFolder() + c.file))
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_FALSE(file.isNull()) << c.file;
        QImage shown(file.size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined memory, and pixels that the canvas leaves unpainted would
        // otherwise differ at random.
        shown.fill(Qt::transparent);
        // DrawChildren alone leaves out the widget's window background, which would show through
        // the transparent parts of a picture.
        c.canvas->widget()->render(&shown, {}, {}, QWidget::DrawChildren);
        int differing = 0;
        for (int y = 0; y < file.height(); ++y)
            for (int x = 0; x < file.width(); ++x) differing += shown.pixel(x, y) != file.pixel(x, y);
        EXPECT_EQ(differing, 0) << c.file;
    }
}

// With reading aloud on, the speech engine is got ready ahead of the first result: when the
// window opens with it on, and when the switch turns it on.
TEST_F(ShellTest, ReadingAloudOnGetsTheSpeechReadyAhead) {
    struct Case {
        const char* preferences;
        int preparedAtOpen;
    } cases[] = {{R"({"speaking":true})", 1}, {R"({"speaking":false})", 0}};
    for (const Case& c : cases) {
        writePreferences(c.preferences);
        speech->clear();
        // The count is compared with its value before the window opens, so each case measures only
        // its own preparations.
        const int before = speech->prepared();
        MW& m = openWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m.widget()));
        // The preparation may come some time after the window is shown, hence the wait. The check
        // after it repeats the condition so that a failure prints both numbers.
        EXPECT_TRUE(QTest::qWaitFor([&] { return speech->prepared() - before == c.preparedAtOpen; }, 5000));
        EXPECT_EQ(speech->prepared() - before, c.preparedAtOpen) << c.preferences;
        // The click reverses the switch. Starting on, it turns off and the count stays at 1;
        // starting off, it turns on and the count goes from 0 to 1.
        QTest::mouseClick(m.Speaker().widget(), Qt::LeftButton, {}, QPoint(16, 16));
        EXPECT_EQ(speech->prepared() - before, c.preparedAtOpen + (m.speaking ? 1 : 0)) << c.preferences;
        // Getting ready must not say anything aloud.
        EXPECT_TRUE(speech->spoken().empty());
        w.reset();
    }
}

// The switch is looked at when Say() is called: "1" is dropped for good and not spoken once the
// switch goes on. An empty text is passed on like any other.
TEST_F(ShellTest, SaySpeaksOnlyWhenReadingAloudIsOn) {
    MW& m = openWindow();
    m.Say("1");
    m.speaking = true;
    m.Say("2");
    m.Say("");
    EXPECT_EQ(speech->spoken(), (std::vector<std::string>{"2", ""}));
}

// No tick fake is installed here, so the first click is judged against the real tick count and the
// window's starting value, which must not look like a click just made.
TEST(Frame, TheFirstBackgroundPressOfARunDoesNotMinimise) {
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    fw::ScopedFake<fw::FakeSoundOutput> sound;
    MW m;
    m.open();
    QPoint free;
    // The search starts at 2, so a point that was found is never null; that ends the outer loop,
    // as the break leaves only the inner one.
    for (int y = 2; y < 460 && free.isNull(); y += 3)
        for (int x = 2; x < 660; x += 3)
            if (!m.widget()->childAt(x, y)) { free = {x, y}; break; }
    QTest::mouseClick(m.widget(), Qt::LeftButton, {}, free);
    EXPECT_FALSE(m.widget()->isMinimized());
}

// The tests above compare a control's Backdrop() with these getters, which works only while a
// getter returns the same object on every call.
TEST(Pictures, GettersHandOutTheSameObject) {
    EXPECT_NE(kestrin::First(), nullptr);
    EXPECT_EQ(kestrin::First(), kestrin::First());
    EXPECT_NE(kestrin::First(), kestrin::Second());
    EXPECT_EQ(kestrin::note()->Width(), 190);
    EXPECT_EQ(kestrin::Back()->Width(), 660);
}

// Relies on Num() not having been asked for earlier in the process, because the outcome of the
// first attempt is what counts.
TEST(Sounds, AMissingSoundIsSkippedForTheRestOfTheRun) {
    QTemporaryDir empty;
    fw::setResourcesFolderForTesting(empty.path().toStdString() + "/");
    EXPECT_EQ(kestrin::Num(), nullptr);
    fw::setResourcesFolderForTesting("");
    EXPECT_EQ(kestrin::Num(), nullptr);  // tried once per run
    // Ent() is first asked for after the folder is switched back, so one missing sound does not
    // silence the others.
    EXPECT_NE(kestrin::Ent(), nullptr);
    fw::ScopedFake<fw::FakeSoundOutput> sound;
    // A null sound is accepted and plays nothing, so only "Ent" is recorded.
    kestrin::playClick(kestrin::Num());
    kestrin::playClick(kestrin::Ent());
    EXPECT_EQ(sound->played(), std::vector<std::string>{"Ent"});
}

TEST(StartUp, OpensTheWindowAndQuitsCleanlySavingOnce) {
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    fw::ScopedFake<fw::FakeSpeech> speech;
    fw::ScopedFake<fw::FakeSoundOutput> sound;
    bool sawWindow = false;
    // Queued before runMain() and fired once its event loop turns, when the window exists. What
    // concerns the open window has to be checked in here, since runMain() returns only after the
    // quit.
    QTimer::singleShot(0, [&] {
        kestrin::MW* m = kestrin::mainWindow();
        ASSERT_NE(m, nullptr);
        sawWindow = m->isOpen() && m->widget()->isVisible();
        EXPECT_EQ(kestrin::test::Controls(*m).ST(0).Text(), "0.");
        // The red button quits by way of the window's close, which saves the preferences.
        QTest::mouseClick(kestrin::test::Controls(*m).SystemCV(0).widget(), Qt::LeftButton, {}, QPoint(9, 12));
    });
    EXPECT_EQ(kestrin::runMain(kestrin::program()), 0);
    EXPECT_TRUE(sawWindow);
    const auto saved = fw::readWholeFile(home.path().toStdString() + "/Kestrin/Kestrin.json");
    ASSERT_TRUE(saved.has_value());
    EXPECT_NE(saved->find("\"speaking\":false"), std::string::npos);
    // The application object can still be asked for after the run has ended.
    kestrin::App* app = kestrin::App::instance();
    ASSERT_NE(app, nullptr);
    // The project's version, passed by the build as its text and its three numbers.
    EXPECT_EQ(app->versionText(), KESTRIN_VERSION);
    EXPECT_EQ(QCoreApplication::applicationVersion(), QStringLiteral(KESTRIN_VERSION));
    EXPECT_NE(app->menuBar()->find("prefarance"), nullptr);
}

// chooseMenuItem() has to return while the window it opened is still visible. A modal loop would
// hold the lines after it until somebody closed that window.
TEST(StartUp, MenuCommandsOpenAboutAndHelpWithoutAModalLoop) {
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    fw::ScopedFake<fw::FakeSoundOutput> sound;
    QTimer::singleShot(0, [] {
        kestrin::App* app = kestrin::App::instance();
        kestrin::MW* m = kestrin::mainWindow();
        // A display other than the "0." of a reset calculator, so that both a reset and a typed
        // character would show below.
        kestrin::test::Controls(*m).ST(0).SetText("12.");
        EXPECT_TRUE(app->chooseMenuItem("about"));
        ASSERT_NE(app->aboutBox(), nullptr);
        EXPECT_TRUE(app->aboutBox()->isVisible());
        EXPECT_TRUE(app->chooseMenuItem("help"));
        ASSERT_NE(app->helpWindow(), nullptr);
        EXPECT_TRUE(app->helpWindow()->isVisible());
        EXPECT_FALSE(app->chooseMenuItem("prefarance"));  // an item without an action
        // ... which it shows by being disabled; it keeps its name, caption and key.
        fw::MenuItem* preferences = app->menuBar()->find("prefarance");
        ASSERT_NE(preferences, nullptr);
        EXPECT_FALSE(preferences->Enabled());
        EXPECT_EQ(preferences->Value(), "環境設定");
        EXPECT_EQ(preferences->action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
        for (const char* other : {"help", "about", "EditCopy", "FileQuit"})
            EXPECT_TRUE(app->menuBar()->find(other)->Enabled()) << other;
        // The key of the disabled item must neither trigger it nor reach the calculator as input,
        // so the display and PP keep their values.
        QTest::keyClick(m->widget(), Qt::Key_Comma, Qt::ControlModifier);
        EXPECT_EQ(kestrin::test::Controls(*m).ST(0).Text(), "12.");
        EXPECT_EQ(kestrin::test::Controls(*m).PP().Value(), 0);
        app->chooseMenuItem("FileQuit");
    });
    EXPECT_EQ(kestrin::runMain(kestrin::program()), 0);
    EXPECT_TRUE(fw::fileExists(home.path().toStdString() + "/Kestrin/Kestrin.json"));
}

// A window manager draws the title bold and centred in a bar some two lines of its font high,
// between square buttons: three at one end leave the whole title room at the other as well.
TEST(StartUp, TheAboutBoxIsWideEnoughForItsWholeTitleAndOfAFixedSize) {
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    fw::ScopedFake<fw::FakeSoundOutput> sound;
    QTimer::singleShot(0, [] {
        kestrin::App* app = kestrin::App::instance();
        EXPECT_TRUE(app->chooseMenuItem("about"));
        QWidget* box = app->aboutBox();
        ASSERT_NE(box, nullptr);
        // Waits until the box is on screen, so that it has a window handle and its final size
        // before anything is measured.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
        QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
        titleFont.setBold(true);
        const QFontMetrics title(titleFont);
        // The side of one square button, taken as two lines of the title font. With a line of 20
        // pixels it is 40, and three buttons at each end ask for 240 pixels besides the title.
        const int button = 2 * title.lineSpacing();
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Kestrinについて"));
        EXPECT_GE(box->frameGeometry().width(),
                  title.horizontalAdvance(box->windowTitle()) + 2 * 3 * button);

        // Neither resized nor maximised: the window manager is told one size.
        const QSize shown = box->size();
        EXPECT_EQ(box->minimumSize(), shown);
        EXPECT_EQ(box->maximumSize(), shown);
        // The widget's limits must also have reached the window handle, from which the platform
        // takes them.
        EXPECT_EQ(box->windowHandle()->minimumSize(), shown);
        EXPECT_EQ(box->windowHandle()->maximumSize(), shown);
        EXPECT_FALSE(box->windowFlags() & Qt::WindowMaximizeButtonHint);
        // The limits hold against the program's own calls too: resize() is cut back to the
        // maximum, and the events are processed first in case a change arrives late.
        box->resize(shown + QSize(200, 100));
        QApplication::processEvents();
        EXPECT_EQ(box->size(), shown);
        app->chooseMenuItem("FileQuit");
    });
    EXPECT_EQ(kestrin::runMain(kestrin::program()), 0);
}
