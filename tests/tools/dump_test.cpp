// The file dump of page 3 through the open key, with the dialog's answer faked and small
// files written for each case.

#include "page_fixture.h"

#include "framework/controls/event.h"
#include "framework/services/errors.h"
#include "tools/dump.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>

#include <vector>

namespace {

using toolstest::PageTest;

class DumpTest : public PageTest {
protected:
    DumpTest() { showConversionPage(); }

    std::string writeFile(const std::string& name, const std::string& bytes) {
        const QString path = dir.filePath(QString::fromStdString(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path.toStdString();
    }

    void dumpFile(const std::string& path) {
        dialog->setAnswer(path);
        click(w->OBB(0));
    }

    QTemporaryDir dir;
};

// "·" for a blank and "⏎" for the carriage return, as the dump's lines are read.
std::string plain(std::string s) {
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        if (s.compare(i, 2, "·") == 0) out += ' ', i += 2;
        else if (s.compare(i, 3, "⏎") == 0) out += '\r', i += 3;
        else out += s[i++];
    }
    return out;
}

TEST_F(DumpTest, DumpTexts) {
    struct Case {
        std::string name;
        std::string bytes;
        std::string dump;
    };
    const std::vector<Case> cases = {
        {"ten.bin", std::string("Hi\0there\0!", 10),
         "000000:··4869·0074·6865·7265···Hi·^t·he·re·⏎·000008:··0021·"},
        {"eight.bin", "ABCDEFGH", "000000:··4142·4344·4546·4748···AB·CD·EF·GH·⏎·000008:··"},
        {"one.bin", "A", "000000:··41"},
        {"three.bin", "ABC", "000000:··4142·43"},
        {"zeros.bin", std::string(8, '\0'), "000000:··0000·0000·0000·0000···^^·^^·^^·^^·⏎·000008:··"},
        {"sixteen.bin", "0123456789abcdef",
         "000000:··3031·3233·3435·3637···01·23·45·67·⏎·000008:··3839·6162·6364·6566···89·ab·cd·ef·⏎"
         "·000010:··"},
        // Control bytes and bytes above 0x7F show as "." in the column, so a CR in the file
        // breaks no line and the text stays UTF-8.
        {"controls.bin", "\r\n\t\x7f\x80\xFF" "a~", "000000:··0D0A·097F·80FF·617E···..·..·..·a~·⏎·000008:··"},
        {"empty.bin", "", "000000:··"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dumpFile(writeFile(c.name, c.bytes));
        EXPECT_EQ(w->EF3().Text(), plain(c.dump));
        EXPECT_EQ(w->EF4().Text(), c.name);
        EXPECT_EQ(clipboard->text(), plain(c.dump));
        EXPECT_EQ(w->EF5().Text(), "");
        EXPECT_EQ(w->EF6().Text(), "");
    }
}

TEST_F(DumpTest, TheDialogOffersTheEightPictureAndSoundTypes) {
    dumpFile(writeFile("a.bin", "A"));
    ASSERT_EQ(dialog->asked(), 1);
    std::vector<std::string> names;
    for (const fw::FileFilter& f : dialog->lastFilters()) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"image/jpeg", "image/png", "image/pict", "image/gif",
                                                "image/tiff", "audio/aiff", "audio/midi", "audio/wav"}));
    EXPECT_EQ(dialog->lastFilters()[0].extensions, std::vector<std::string>{"jpg"});
    EXPECT_EQ(dialog->lastFilters()[7].extensions, std::vector<std::string>{"wav"});
}

TEST_F(DumpTest, ACancelledDialogKeepsTheDumpAndEmptiesTheClipboard) {
    dumpFile(writeFile("a.bin", "AB"));
    dialog->setAnswer(std::nullopt);
    click(w->OBB(0));
    EXPECT_EQ(dialog->asked(), 2);
    EXPECT_EQ(w->EF3().Text(), "000000:  4142 ");
    EXPECT_EQ(w->EF4().Text(), "a.bin");
    EXPECT_EQ(clipboard->text(), "");
}

TEST_F(DumpTest, ASecondDumpReplacesTheFirst) {
    dumpFile(writeFile("first.bin", "ABCDEFGHIJ"));
    dumpFile(writeFile("second.bin", "Z"));
    EXPECT_EQ(w->EF3().Text(), "000000:  5A");
    EXPECT_EQ(w->EF4().Text(), "second.bin");
}

TEST_F(DumpTest, AFileThatCannotBeOpenedChangesNothing) {
    std::vector<std::string> reported;
    fw::setUncaughtExceptionHandler([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const fw::IOError& error) {
            reported.push_back(error.path());
        } catch (...) {
            reported.push_back("other");
        }
    });
    dumpFile(writeFile("a.bin", "A"));
    clipboard->setText("before");
    const std::string missing = dir.filePath("missing.bin").toStdString();
    dumpFile(missing);
    fw::setUncaughtExceptionHandler(nullptr);
    EXPECT_EQ(reported, std::vector<std::string>{missing});
    EXPECT_EQ(w->EF3().Text(), "000000:  41");
    EXPECT_EQ(w->EF4().Text(), "a.bin");
    EXPECT_EQ(clipboard->text(), "before");
}

TEST_F(DumpTest, AFileThatCannotBeOpenedIsReportedToTheUser) {
    const std::string missing = dir.filePath("gone.bin").toStdString();
    dumpFile(missing);
    bool told = false;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(top))
            told = told || (box->isVisible() && box->informativeText().contains("gone.bin"));
    EXPECT_TRUE(told);
    }

TEST_F(DumpTest, TheDumpAreaTakesNoKey) {
    w->EF3().SetFocus();
    QTest::keyClicks(w->EF3().widget(), "a");
    EXPECT_FALSE(w->EF3_KeyDown(w->EF3(), "a"));
    EXPECT_EQ(w->EF3().Text(), "");  // read-only
    EXPECT_EQ(w->ST(8).Text(), "");
}

TEST(DumpLimit, ALargeFileIsDumpedUpToTheLimitWithANote) {
    QTemporaryDir dir;
    const QString path = dir.filePath("large.bin");
    const std::int64_t size = kestrin::tools::kDumpLimit + 5;
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(static_cast<qsizetype>(size), 'A'));
    }
    const std::string dump = kestrin::tools::dumpFile(path.toStdString());
    const std::int64_t lines = kestrin::tools::kDumpLimit / 8;
    const std::string note = "... " + std::to_string(size) + " bytes, the first " +
                             std::to_string(kestrin::tools::kDumpLimit) + " shown";
    EXPECT_EQ(static_cast<std::int64_t>(dump.size()), 9 + lines * 45 + static_cast<std::int64_t>(note.size()));
    const std::string end = "4141 4141   AA AA AA AA \r 400000:  " + note;
    EXPECT_EQ(dump.substr(dump.size() - end.size()), end);
}

}  // namespace
