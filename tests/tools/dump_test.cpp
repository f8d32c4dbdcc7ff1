// The file dump of page 3 through the open key, with the dialog's answer faked and small
// files (or sparse ones, for sizes) written for each case.

#include "page_fixture.h"
#include "support/message_box.h"
#include "support/real_clipboard.h"
#include "support/unprivileged.h"

#include "framework/controls/event.h"
#include "framework/controls/lineview.h"
#include "framework/services/application.h"
#include "framework/services/errors.h"
#include "tools/dump.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include <sys/stat.h>

namespace {

using toolstest::PageTest;

// The dump as it was first made, byte by byte into one text: the oracle the line source, the
// area's Text and the clipboard's copy must agree with.
std::string referenceDump(const std::string& bytes) {
    // The text opens with offset 0, and a further offset is written after every eighth byte. A
    // file whose length divides by eight therefore ends in an offset with nothing after it: eight
    // bytes give 000000 with the bytes, then 000008 alone.
    static const char digits[] = "0123456789ABCDEF";
    std::string out = "000000:  ", column;
    std::int64_t n = 0;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        ++n;
        // A zero byte shows as "^", 0x20 to 0x7E as themselves and the rest as ".". For 48 00 0D
        // the column reads "H^ .", with the blank that follows each pair.
        column += b == 0 ? '^' : (b >= 0x20 && b < 0x7F) ? static_cast<char>(b) : '.';
        out += digits[b >> 4];
        out += digits[b & 0x0F];
        if (n % 2 == 0) {
            column += ' ';
            out += ' ';
        }
        // The column is written out once eight bytes are in, so a short last line has hex digits
        // and no column. A full line adds 45 characters: 20 of hex, 2 blanks, 12 of column, the
        // break and a blank, 6 offset digits, a colon and 2 blanks.
        if (n % 8 == 0) {
            out += "  " + column + "\r ";
            // Six digits hold offsets up to FFFFFF. From 16 MiB on, the higher digits would be
            // dropped here, so this oracle fits smaller files only.
            for (int shift = 20; shift >= 0; shift -= 4) out += digits[(n >> shift) & 0x0F];
            out += ":  ";
            column.clear();
        }
    }
    return out;
}

// The same seed gives the same bytes in every run, as the standard fixes the sequence of mt19937;
// a failure can be repeated.
std::string randomBytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng() & 0xFF);
    return s;
}

// "·" for a blank and "⏎" for the carriage return, as the dump's lines are read.
std::string plain(std::string s) {
    // In UTF-8 the two marks take two and three bytes, hence the steps of 2 and 3; any other byte
    // goes over unchanged.
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        if (s.compare(i, 2, "·") == 0) out += ' ', i += 2;
        else if (s.compare(i, 3, "⏎") == 0) out += '\r', i += 3;
        else out += s[i++];
    }
    return out;
}

// The dump as the clipboard receives it: its lines joined by line feeds, as other programs
// paste text.
std::string copied(std::string dump) {
    // One character replaces one, so the copy is as long as the dump, and sizes and positions
    // worked out for one hold for the other.
    std::replace(dump.begin(), dump.end(), '\r', '\n');
    return dump;
}

using testsupport::closeMessages;
using testsupport::shownHeading;
using testsupport::shownMessage;

// The fixture drives the dump as a user does: a file is written to a temporary folder, the faked
// dialog answers with its path, and the open key is clicked. The results are then read from EF3
// (the dump), EF4 (the file's name), the clipboard and the message box.
class DumpTest : public PageTest {
protected:
    DumpTest() {
        showConversionPage();
        // shownMessage() and shownHeading() take the first visible message box of the whole
        // application, so a box left open by an earlier test would be taken for one of this
        // test's.
        closeMessages();
    }
    ~DumpTest() override { closeMessages(); }

    // The file is closed as the function returns, so its bytes are written out before the caller
    // hands the path to the dialog.
    std::string writeFile(const std::string& name, const std::string& bytes) {
        const QString path = dir.filePath(QString::fromStdString(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path.toStdString();
    }

    // A file of that size that takes no room: all zero bytes but the last few given.
    std::string sparseFile(const std::string& name, std::int64_t size, const std::string& tail = "") {
        // Resizing first gives the file its length without writing data; the tail then goes over
        // the last bytes, so the size stays as asked. With "A" and a size of 4 MiB, the byte at
        // offset 3FFFFF is 41 and the others are 00.
        const QString path = dir.filePath(QString::fromStdString(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        EXPECT_TRUE(f.resize(size));
        f.seek(size - static_cast<std::int64_t>(tail.size()));
        f.write(tail.data(), static_cast<qint64>(tail.size()));
        return path.toStdString();
    }

    // The answer has to be in place before the click, because the key asks the dialog while the
    // click is handled.
    void dumpFile(const std::string& path) {
        dialog->setAnswer(path);
        click(w->OBB(0));
    }

    // To be called while a dump is on show: the line view is looked up among the children of EF3's
    // widget, where it stands only in line mode. It is looked up afresh on each call, since
    // another dump or a new text may change it.
    fw::LineView& view() {
        auto* v = w->EF3().widget()->findChild<fw::LineView*>();
        EXPECT_NE(v, nullptr) << "the dump is shown in line mode";
        return *v;
    }

    // The text of lines first to last of the area, as a selection of them gives it.
    std::string linesOfArea(std::int64_t first, std::int64_t last) {
        // A column past the end of a line stands for the line's end, so the last line comes
        // without its break. Lines in between are joined by carriage returns. The call replaces
        // whatever selection the area had.
        fw::LineSource& source = view().source();
        const std::int64_t a = source.position({first, 0});
        const std::int64_t b = source.position({last, std::numeric_limits<std::int64_t>::max()});
        w->EF3().SetSelStart(a);
        w->EF3().SetSelLength(b - a);
        return w->EF3().SelText();
    }

    QTemporaryDir dir;
};

// The cases run through one window, one after the other, so each dump must also clear away the one
// before it.
TEST_F(DumpTest, DumpTexts) {
    struct Case {
        std::string name;
        std::string bytes;
        std::string dump;
    };
    // The first text is given with its length, as a plain literal would end at the zero byte. In
    // the control bytes the literal is split after \xFF, because the "a" that follows would
    // otherwise be read as one more hexadecimal digit.
    const std::vector<Case> cases = {
        {"ten.bin", std::string("Hi\0there\0!", 10),
         "000000:··4869·0074·6865·7265···Hi·^t·he·re·⏎·000008:··0021·"},
        {"eight.bin", "ABCDEFGH", "000000:··4142·4344·4546·4748···AB·CD·EF·GH·⏎·000008:··"},
        {"one.bin", "A", "000000:··41"},
        {"three.bin", "ABC", "000000:··4142·43"},
        {"seven.bin", "ABCDEFG", "000000:··4142·4344·4546·47"},
        {"nine.bin", "ABCDEFGHI", "000000:··4142·4344·4546·4748···AB·CD·EF·GH·⏎·000008:··49"},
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
        EXPECT_EQ(clipboard->text(), copied(plain(c.dump)));
        EXPECT_EQ(w->EF5().Text(), "");
        EXPECT_EQ(w->EF6().Text(), "");
    }
}

TEST_F(DumpTest, LinesTextAndCopyAgreeWithTheWholeTextByteForByte) {
    std::string everyByte;
    for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
    // The lengths cover both ways a dump can end: 307205 bytes leave five for a last short line,
    // while 72000 bytes fill 9000 lines and leave an offset alone at the end.
    const std::vector<std::string> files = {everyByte, randomBytes(300 * 1024 + 5, 1), randomBytes(8 * 9000, 2)};
    for (std::size_t f = 0; f < files.size(); ++f) {
        SCOPED_TRACE(f);
        const std::string expected = referenceDump(files[f]);
        dumpFile(writeFile("file" + std::to_string(f) + ".bin", files[f]));
        // The size is known before the text is made, and it must be exact: the second file's
        // 307205 bytes give 9 + 38400 * 45 + 12 = 1728021 characters.
        EXPECT_EQ(clipboard->lazySize(), static_cast<std::int64_t>(expected.size()));
        // The comparisons are made inside EXPECT_TRUE, so a mismatch prints the label and not two
        // texts of over a million characters.
        EXPECT_TRUE(w->EF3().Text() == expected) << "the area's text";
        EXPECT_TRUE(clipboard->text() == copied(expected)) << "the clipboard's copy";
        EXPECT_TRUE(kestrin::tools::dumpText(files[f]) == expected) << "the text of the bytes in memory";

        // Every line, and ranges that start and end inside lines.
        fw::LineSource& source = view().source();
        std::string joined;
        // A source's lines carry no break, so one goes in front of each but the first. A line that
        // could not be read has no value, and value() then throws, which fails the test.
        for (std::int64_t i = 0; i < source.lineCount(); ++i) joined += (i ? "\r" : "") + source.line(i).value();
        EXPECT_TRUE(joined == expected) << "the lines";
        std::mt19937 rng(7);
        for (int k = 0; k < 50; ++k) {
            // The remainder is taken by the size plus one, so that a range may also start or end
            // behind the last character.
            std::int64_t a = rng() % (expected.size() + 1), b = rng() % (expected.size() + 1);
            if (a > b) std::swap(a, b);
            // Every fifth range is at most 99 characters long, cut at the end of the text, so that
            // it touches a few lines at most; two random ends nearly always lie far apart in the
            // larger dumps.
            if (k % 5 == 0) b = std::min<std::int64_t>(a + rng() % 100, expected.size());
            w->EF3().SetSelStart(a);
            w->EF3().SetSelLength(b - a);
            EXPECT_EQ(w->EF3().SelStart(), a);
            EXPECT_EQ(w->EF3().SelLength(), b - a);
            EXPECT_EQ(w->EF3().SelText(), expected.substr(a, b - a)) << a << ".." << b;
        }
    }
}

// The width follows from the file's size and is the same for all its lines: at 16 MiB + 8 the last
// offset, 1000008, needs seven digits, so the first line is written 0000000 too.
TEST_F(DumpTest, OffsetsWidenOnlyWhenSixDigitsWouldRepeat) {
    struct Case {
        std::string name;
        std::int64_t size;
        std::string firstLine, lastLine;
        std::int64_t textSize;  // -1: too large to copy
    };
    const std::int64_t mib = 1024 * 1024;
    // The sizes in the table are the first offset with its colon and blanks, plus the full lines,
    // plus the rest. For 16 MiB - 1 bytes that is 9, then 2097151 lines of 45, then 17 for seven
    // bytes (14 digits and 3 blanks). A seventh digit makes it 10 and 46.
    const std::vector<Case> cases = {
        {"four.bin", 4 * mib, "000000:  0000 0000 0000 0000   ^^ ^^ ^^ ^^ ", " 400000:  ", 9 + 4 * mib / 8 * 45},
        {"under16.bin", 16 * mib - 1, "000000:  0000 0000 0000 0000   ^^ ^^ ^^ ^^ ", " FFFFF8:  0000 0000 0000 41",
         9 + (2 * mib - 1) * 45 + 17},
        {"over16.bin", 16 * mib + 8, "0000000:  0000 0000 0000 0000   ^^ ^^ ^^ ^^ ", " 1000008:  ",
         10 + (2 * mib + 1) * 46},
        {"huge.bin", std::int64_t{1} << 36, "0000000000:  0000 0000 0000 0000   ^^ ^^ ^^ ^^ ",
         " 1000000000:  ", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int writes = clipboard->writes();
        dumpFile(sparseFile(c.name, c.size, "A"));
        // The one more is the line behind the last full one. It holds the remaining bytes, or its
        // offset alone when the size divides by eight.
        const std::int64_t lines = c.size / 8 + 1;
        EXPECT_EQ(view().source().lineCount(), lines);
        EXPECT_EQ(linesOfArea(0, 0), c.firstLine);
        EXPECT_EQ(linesOfArea(lines - 1, lines - 1), c.lastLine);
        if (c.textSize >= 0) {
            EXPECT_EQ(clipboard->writes(), writes + 1);
            EXPECT_EQ(clipboard->lazySize(), c.textSize);
        } else {
            // The text of 64 GiB is not offered at all: the clipboard keeps the copy made for the
            // file before.
            EXPECT_EQ(clipboard->writes(), writes);
        }
    }
}

TEST_F(DumpTest, ChoosingAFileMakesNoCopyUntilItIsPasted) {
    const std::string bytes = randomBytes(100 * 1024, 3);
    dumpFile(writeFile("a.wav", bytes));
    // What is on the clipboard is a promise of the text. pastes() counts how often the text was
    // asked for, and opening the file must not ask.
    EXPECT_TRUE(clipboard->holdsLazyText());
    EXPECT_EQ(clipboard->pastes(), 0);
    EXPECT_TRUE(clipboard->text() == copied(referenceDump(bytes)));
    EXPECT_TRUE(clipboard->text() == copied(referenceDump(bytes)));
    EXPECT_EQ(clipboard->pastes(), 2) << "each paste makes the text afresh";
}

// Opening a file copies the dump as selecting all of it and copying does: one line a line
// in any editor. The area's own text keeps its carriage returns.
TEST_F(DumpTest, TheCopyOnOpeningEndsItsLinesAsCtrlCDoes) {
    // Nineteen bytes make two full lines and a short one, so the copy shows both a break between
    // lines and an end without one.
    const std::string bytes = "0123456789abcdefXYZ";
    dumpFile(writeFile("lines.gif", bytes));
    const std::string opened = clipboard->text();
    EXPECT_EQ(opened,
              "000000:  3031 3233 3435 3637   01 23 45 67 \n"
              " 000008:  3839 6162 6364 6566   89 ab cd ef \n"
              " 000010:  5859 5A");
    EXPECT_EQ(w->EF3().Text(), referenceDump(bytes));

    // Emptied first, so that the text compared below can have come only from the two keys.
    clipboard->setText("");
    w->EF3().SetFocus();
    QTest::keyClick(&view(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&view(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), opened);
}

TEST_F(DumpTest, ATextTooLargeToCopyLeavesTheClipboardAndSaysWhy) {
    clipboard->setText("before");
    const int writes = clipboard->writes();
    // 400 MiB of file make some 2.2 GiB of text.
    dumpFile(sparseFile("big.tiff", 400 * 1024 * 1024, "END!"));
    EXPECT_EQ(clipboard->writes(), writes);
    EXPECT_EQ(clipboard->text(), "before");
    EXPECT_TRUE(shownMessage().contains("MiB")) << shownMessage().toStdString();
    EXPECT_EQ(w->EF4().Text(), "big.tiff") << "the dump is shown all the same";
    // 400 MiB divides by eight, so the last line is the bare offset 19000000 and the tail "END!"
    // stands in the line before it.
    const std::int64_t last = view().source().lineCount() - 1;
    EXPECT_EQ(linesOfArea(last - 1, last), " 18FFFFF8:  0000 0000 454E 4421   ^^ ^^ EN D! \r 19000000:  ");
}

TEST_F(DumpTest, TheDialogOffersTheEightPictureAndSoundTypes) {
    // The fake dialog hands back its answer whatever the filters are, so a .bin file passes here;
    // what is tested is the list the dialog was given.
    dumpFile(writeFile("a.bin", "A"));
    ASSERT_EQ(dialog->asked(), 1);
    std::vector<std::string> names;
    for (const fw::FileFilter& f : dialog->lastFilters()) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"image/jpeg", "image/png", "image/pict", "image/gif",
                                                "image/tiff", "audio/aiff", "audio/midi", "audio/wav"}));
    EXPECT_EQ(dialog->lastFilters()[0].extensions, std::vector<std::string>{"jpg"});
    EXPECT_EQ(dialog->lastFilters()[7].extensions, std::vector<std::string>{"wav"});
}

TEST_F(DumpTest, ACancelledDialogKeepsTheDumpTheNameAndTheClipboard) {
    dumpFile(writeFile("a.bin", "AB"));
    EXPECT_EQ(clipboard->text(), "000000:  4142 ");
    clipboard->setText("before");
    const int writes = clipboard->writes();
    dialog->setAnswer(std::nullopt);
    click(w->OBB(0));
    // Two questions: one for the dump of a.bin and one for the cancelled choice.
    EXPECT_EQ(dialog->asked(), 2);
    EXPECT_EQ(w->EF3().Text(), "000000:  4142 ");
    EXPECT_EQ(w->EF4().Text(), "a.bin");
    EXPECT_EQ(clipboard->text(), "before");
    EXPECT_EQ(clipboard->writes(), writes);
}

// Lines copied from a dump stay on the clipboard as they were copied, read by another program
// only after the area has let the file go: the copy owns the file's lines. Opening another file
// copies that file's dump in its turn.
TEST_F(DumpTest, ADumpCopyStaysWhatWasCopiedWhenTheAreaLetsItsFileGo) {
    // 200 bytes fill 25 lines, so the four copied lines lie well inside the file.
    const std::string first = randomBytes(200, 7), second = randomBytes(90, 8);
    const std::string firstPath = writeFile("first.bin", first);
    const std::string secondPath = writeFile("second.bin", second);
    // Lines 1 to 4 with their breaks: each line after the first has 45 characters with its break.
    const std::int64_t start = 44, length = 4 * 45;
    const std::string selected = copied(referenceDump(first).substr(start, length));
    struct Row {
        const char* what;
        std::function<void()> after;
        std::string pasted;
    };
    // The first two rows put nothing new on the clipboard, so the selection is still there. The
    // last two open a second file, whose dump takes its place and must in turn outlive the area's
    // hold on it.
    const Row rows[] = {
        {"the area given a text of its own", [&] { w->EF3().SetText("x"); }, selected},
        {"a folder chosen, which cannot be opened", [&] { dumpFile(dir.path().toStdString()); },
         selected},
        {"another file opened", [&] { dumpFile(secondPath); }, copied(referenceDump(second))},
        {"another file opened and let go", [&] { dumpFile(secondPath), w->EF3().SetText(""); },
         copied(referenceDump(second))},
    };
    // From here to the end of the test copies go to the system clipboard, so the text is made
    // through the data offered there and not through the fixture's fake.
    testsupport::ScopedRealClipboard realClipboard;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        dumpFile(firstPath);
        w->EF3().SetSelStart(start);
        w->EF3().SetSelLength(length);
        QTest::keyClick(&view(), Qt::Key_C, Qt::ControlModifier);
        // The order is the point: the file is let go between the copy and the first reading of it,
        // so the text must be made from what the copy itself still holds.
        row.after();
        closeMessages();
        EXPECT_EQ(testsupport::pastedElsewhere(), row.pasted);
    }
}

TEST_F(DumpTest, ASecondDumpReplacesTheFirst) {
    // Ten bytes give two lines and the second file one short line, so anything left of the first
    // dump would show.
    dumpFile(writeFile("first.bin", "ABCDEFGHIJ"));
    dumpFile(writeFile("second.bin", "Z"));
    EXPECT_EQ(w->EF3().Text(), "000000:  5A");
    EXPECT_EQ(w->EF4().Text(), "second.bin");
}

// A file that cannot be dumped is refused with the dump's own message, which says why; the dump,
// its name and the clipboard stay, and nothing is left for the handler of uncaught failures.
TEST_F(DumpTest, AFileThatCannotBeDumpedIsRefusedWithItsReasonAndChangesNothing) {
    std::vector<std::string> uncaught;
    // Anything that escapes a key's handler is gathered here and must come to nothing at the end.
    fw::setUncaughtExceptionHandler([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& error) {
            uncaught.push_back(error.what());
        } catch (...) {
            uncaught.push_back("other");
        }
    });
    const std::string folder = dir.filePath("folder.wav").toStdString();
    QDir().mkdir(QString::fromStdString(folder));
    // Opening a pipe for reading ordinarily waits until someone writes to it, and nobody does
    // here. The kind of file has to be found out without such a wait, or the test would hang.
    const std::string fifo = dir.filePath("pipe.aiff").toStdString();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Root reads a file of no permissions all the same: the refusal is met without its rights.
    const std::string locked = writeFile("locked.png", "PNG");
    ASSERT_TRUE(QFile::setPermissions(QString::fromStdString(locked), {}));
    // The temporary folder is open to its owner alone at first. Another user needs the right to
    // pass through it, or the refusal would be met at the folder and not at locked.png.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                      QFile::ExeOwner | QFile::ExeGroup |
                                                      QFile::ExeOther));
    struct Case {
        std::string path;
        QString why;
        bool withoutRootsRights = false;
    };
    // The reasons say, in order: not found, is a folder, is not a regular file (twice), no
    // permission to read.
    const Case cases[] = {
        {dir.filePath("missing.bin").toStdString(), "「missing.bin」が見つかりません。"},
        {folder, "「folder.wav」はフォルダです。"},
        {fifo, "「pipe.aiff」は通常のファイルではありません。"},
        {"/dev/null", "「null」は通常のファイルではありません。"},
        {locked, "「locked.png」を読む権限がありません。", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        closeMessages();
        // A known dump is put up before each refusal, so that "changes nothing" can be checked
        // against 41 in the area and a.bin as its name.
        dumpFile(writeFile("a.bin", "A"));
        clipboard->setText("before");
        const int writes = clipboard->writes();
        {
            // Root's rights are given up for the refused open alone and are back at the end of the
            // block: a.bin is written to root's folder in the next round, which nobody may not do.
            // For a process that is not root, the guard changes nothing.
            std::optional<kestrin::testing::WithoutRootsRights> unprivileged;
            if (c.withoutRootsRights) {
                ASSERT_TRUE(unprivileged.emplace().permissionsHold());
            }
            dumpFile(c.path);
        }
        EXPECT_EQ(shownHeading(), "ファイルをダンプできません。");
        EXPECT_EQ(shownMessage(), c.why);
        EXPECT_EQ(w->EF3().Text(), "000000:  41");
        EXPECT_EQ(w->EF4().Text(), "a.bin");
        EXPECT_EQ(clipboard->text(), "before");
        EXPECT_EQ(clipboard->writes(), writes);
    }
    // The handler refers to a vector local to this test, so it must not stay installed after it.
    fw::setUncaughtExceptionHandler(nullptr);
    EXPECT_EQ(uncaught, std::vector<std::string>{});
}

TEST_F(DumpTest, AFileThatCannotBeOpenedIsReportedToTheUser) {
    // Here no dump was shown before, so the failure meets an empty area.
    const std::string missing = dir.filePath("gone.bin").toStdString();
    dumpFile(missing);
    EXPECT_TRUE(shownMessage().contains("gone.bin"));
}

TEST_F(DumpTest, AReadThatFailsPartWayIsToldAndClaimsNoBytes) {
    const std::string bytes = randomBytes(300 * 1024, 4);
    const std::string path = writeFile("cut.aiff", bytes);
    dumpFile(path);
    const std::string expected = referenceDump(bytes);
    const std::string firstLine = expected.substr(0, expected.find('\r'));
    // repaint() draws at once, so the first lines are read while the file is still whole.
    view().viewport()->repaint();  // the first lines are drawn
    // The file loses its last 200 KiB while the area shows it. The End key then asks for lines
    // near byte 307200, past the new end at 102400.
    ASSERT_TRUE(QFile::resize(QString::fromStdString(path), 100 * 1024));

    w->EF3().SetFocus();
    QTest::keyClick(&view(), Qt::Key_End);
    view().viewport()->repaint();
    // Pending events are handled before the message is looked for, so that a box raised through
    // the event loop is on show.
    QApplication::processEvents();
    EXPECT_TRUE(shownMessage().contains("cut.aiff")) << shownMessage().toStdString();
    EXPECT_TRUE(shownMessage().contains("102400")) << "where the file now ends";
    // 300 KiB divides by eight, so the very last line is an offset without bytes; the line before
    // it is the one that needs lost bytes.
    const std::int64_t last = view().source().lineCount() - 1;
    EXPECT_EQ(view().source().line(last - 1), std::nullopt) << "a line whose bytes were not read shows nothing";

    // The lines shown before stay; whatever needs the lost bytes is not made.
    QTest::keyClick(&view(), Qt::Key_Home);
    EXPECT_EQ(linesOfArea(0, 0), firstLine);
    // The count still goes by the size at opening, 38401 lines, so positions and the scroll range
    // do not shift under the user.
    EXPECT_EQ(view().source().lineCount(), 300 * 1024 / 8 + 1);
    EXPECT_EQ(clipboard->text(), "") << "no cut copy";
    EXPECT_EQ(w->EF3().Text(), "");
}

TEST_F(DumpTest, AFileThatGrowsShowsWhatItHeldWhenOpened) {
    const std::string path = writeFile("grow.wav", "ABCDEFGHIJ");
    dumpFile(path);
    {
        // The block closes the file, so the added bytes are on disk before the dump is read. The
        // dump must stop at the tenth byte all the same.
        QFile f(QString::fromStdString(path));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("more bytes");
    }
    EXPECT_EQ(w->EF3().Text(), referenceDump("ABCDEFGHIJ"));
    EXPECT_EQ(clipboard->text(), copied(referenceDump("ABCDEFGHIJ")));
}

TEST_F(DumpTest, ScrollingToTheEndShowsTheLastBytesAndTwoSelectedLinesCopy) {
    const std::string bytes = randomBytes(64 * 1024 + 12, 5);
    dumpFile(writeFile("scroll.png", bytes));
    const std::string expected = referenceDump(bytes);
    std::vector<std::string> lines;
    // Splitting at carriage returns is sound, as a byte 0D in the file shows as "." and leaves no
    // break of its own. The 65548 bytes give 8194 lines, the last with four bytes.
    for (std::size_t a = 0;;) {
        const std::size_t b = expected.find('\r', a);
        lines.push_back(expected.substr(a, b == std::string::npos ? std::string::npos : b - a));
        if (b == std::string::npos) break;
        a = b + 1;
    }
    const auto count = static_cast<std::int64_t>(lines.size());

    // Focus, and with it the keys, needs an active window; the click into the lines then gives the
    // area the focus as a user would.
    QApplication::setActiveWindow(w->widget());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w->widget()));
    fw::LineView& v = view();
    QWidget* port = v.viewport();
    QTest::mouseClick(port, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(w->EF3().HasFocus());
    const std::int64_t page = v.pageLines();
    ASSERT_GT(page, 2);

    struct Step {
        const char* what;
        std::function<void()> act;
        std::int64_t top;
    };
    // Each step starts where the one before it ended, so the order matters: Page Down counts from
    // the top that Home reached, and Down and the wheel go on from there.
    const std::vector<Step> steps = {
        {"End", [&] { QTest::keyClick(&v, Qt::Key_End); }, count - page},
        {"Page Up", [&] { QTest::keyClick(&v, Qt::Key_PageUp); }, count - 2 * page},
        {"Home", [&] { QTest::keyClick(&v, Qt::Key_Home); }, 0},
        {"Page Down", [&] { QTest::keyClick(&v, Qt::Key_PageDown); }, page},
        {"Down", [&] { QTest::keyClick(&v, Qt::Key_Down); }, page + 1},
        {"a wheel notch down",
         [&] {
             // An angle of -120 is one notch towards the user. It moves the lines by as many as
             // the application's wheel setting says.
             QWheelEvent e(QPointF(10, 10), port->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, -120), Qt::NoButton,
                           {}, Qt::NoScrollPhase, false);
             QApplication::sendEvent(port, &e);
         },
         page + 1 + QApplication::wheelScrollLines()},
        {"the bar to its end", [&] { v.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum); },
         count - page},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(w->EF3().ScrollPosition(), s.top) << s.what;
    }
    EXPECT_FALSE(v.lineRect(count - 1).isEmpty()) << "the last line is in view";
    // Not only a part of the last line may show: its lower edge must lie inside the viewport.
    EXPECT_TRUE(v.lineRect(count - 1).bottom() < port->height());
    EXPECT_EQ(v.source().line(count - 1), lines.back());

    // Press on the start of the last line but one, drag to the end of the last, copy.
    const QRect before = v.lineRect(count - 2), last = v.lineRect(count - 1);
    QTest::mousePress(port, Qt::LeftButton, {}, QPoint(1, before.center().y()));
    QTest::mouseMove(port, QPoint(port->width() - 2, last.center().y()));
    QTest::mouseRelease(port, Qt::LeftButton, {}, QPoint(port->width() - 2, last.center().y()));
    QTest::keyClick(&v, Qt::Key_C, Qt::ControlModifier);
    // The same selection has a line feed on the clipboard and a carriage return in SelText.
    EXPECT_EQ(clipboard->text(), lines[count - 2] + "\n" + lines[count - 1]);
    EXPECT_EQ(w->EF3().SelText(), lines[count - 2] + "\r" + lines[count - 1]);

    // The Edit menu's Copy acts on the focused area too.
    QTest::mouseClick(port, Qt::LeftButton, {}, QPoint(1, before.center().y()));
    QTest::mouseClick(port, Qt::LeftButton, Qt::ShiftModifier, QPoint(port->width() - 2, before.center().y()));
    clipboard->setText("");
    fw::MenuItem copy("EditCopy", "コピー", "Cmd+C");
    EXPECT_TRUE(copy.choose());
    EXPECT_EQ(clipboard->text(), lines[count - 2]);
}

TEST_F(DumpTest, ABarTooShortForEveryLineStillReachesBothEnds) {
    // 2^32 lines: far more than a scroll bar's positions.
    dumpFile(sparseFile("vast.wav", std::int64_t{1} << 35, "LAST"));
    fw::LineView& v = view();
    QScrollBar* bar = v.verticalScrollBar();
    // 2^35 bytes give 4294967297 lines, while a scroll bar counts in int, up to 2147483647. One
    // position of the bar thus stands for more than two lines.
    const std::int64_t count = v.source().lineCount();
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(w->EF3().ScrollPosition(), count - v.pageLines());
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(v.source().line(count - 1), " 800000000:  ");
    EXPECT_EQ(v.source().line(count - 2), " 7FFFFFFF8:  0000 0000 4C41 5354   ^^ ^^ LA ST ");
    // A single step must still be one line, though the bar's own value is too coarse to tell such
    // neighbours apart.
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(w->EF3().ScrollPosition(), count - v.pageLines() - 1) << "a step is one line";
    bar->setValue(bar->maximum() / 2);
    // Halfway along the bar need only be halfway through the lines to within a thousandth, as the
    // scaling rounds.
    EXPECT_NEAR(static_cast<double>(w->EF3().ScrollPosition()) / count, 0.5, 0.001);
    bar->setValue(0);
    EXPECT_EQ(w->EF3().ScrollPosition(), 0);
}

TEST_F(DumpTest, AScreenReaderReadsTheDumpLineByLine) {
    struct Case {
        std::string name;
        std::int64_t size;  // 0: the ten bytes of the example
        std::vector<std::string> lines;  // from the top, each with its break as read
        int count;
    };
    // For ten.bin the count is 43 characters and a break, then 15. For 64 GiB it is 47 + 43826195
    // * 49 = 2147483602, the most whole lines that stay within an int.
    const std::vector<Case> cases = {
        {"ten.bin", 0, {"000000:  4869 0074 6865 7265   Hi ^t he re \n", " 000008:  0021 "}, 44 + 15},
        // 64 GiB: far more text than a reader can count, and than memory holds.
        {"vast.aiff", std::int64_t{1} << 36,
         {"0000000000:  0000 0000 0000 0000   ^^ ^^ ^^ ^^ \n", " 0000000008:  0000 0000 0000 0000   ^^ ^^ ^^ ^^ \n"},
         // The whole lines within an int: the first of 47 characters, then a break and 48 each.
         47 + (2147483647 - 47) / 49 * 49},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dumpFile(c.size ? sparseFile(c.name, c.size, "LAST") : writeFile(c.name, std::string("Hi\0there\0!", 10)));
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&view());
        ASSERT_NE(reader, nullptr);
        QAccessibleTextInterface* text = reader->textInterface();
        ASSERT_NE(text, nullptr) << "the dump can be read";
        EXPECT_EQ(reader->text(QAccessible::Name), QStringLiteral("ファイルの内容"));
        EXPECT_TRUE(reader->state().readOnly);
        EXPECT_TRUE(reader->state().multiLine);
        EXPECT_EQ(text->characterCount(), c.count);
        int offset = 0;
        for (const std::string& line : c.lines) {
            int start = -1, end = -1;
            EXPECT_EQ(text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end).toStdString(), line);
            EXPECT_EQ(start, offset);
            // The dump is plain ASCII, so the bytes of the expected line count the same as the
            // reader's characters. Each line then starts where the one before it ended.
            EXPECT_EQ(end, offset + static_cast<int>(line.size()));
            offset = end;
        }
        // The caret's line, wherever the user put it.
        const std::int64_t last = std::min<std::int64_t>(view().source().lineCount() - 1, 42'000'000);
        view().select({last, 3}, {last, 3});
        int start = -1, end = -1;
        const QString atCaret = text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end);
        // The reader gets a break with a line only when another follows; ten.bin ends without one.
        EXPECT_EQ(atCaret.toStdString(), linesOfArea(last, last) + (last + 1 < view().source().lineCount() ? "\n" : ""));
        EXPECT_EQ(start, view().source().position({last, 0}));
    }
}

// Every interface of the window's accessible tree that holds a text under that name.
std::vector<QAccessibleInterface*> textsNamed(QAccessibleInterface* node, const QString& name) {
    std::vector<QAccessibleInterface*> found;
    // The node itself comes before its children, and a node that has the name but no text is
    // passed over. The search goes through the whole tree below the node.
    if (node->textInterface() && node->text(QAccessible::Name) == name) found.push_back(node);
    for (int i = 0; i < node->childCount(); ++i) {
        for (QAccessibleInterface* t : textsNamed(node->child(i), name)) found.push_back(t);
    }
    return found;
}

TEST_F(DumpTest, InLineModeTheOnlyTextOfTheAreaIsTheDump) {
    const QString name = QStringLiteral("ファイルの内容");
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(w->widget());
    // Asked anew at each use, because the answer changes with the mode: a text edit without a
    // dump, a mere holder of the lines with one.
    const auto area = [&] { return QAccessible::queryAccessibleInterface(w->EF3().widget()); };
    // The empty area, before a file is chosen and after the program sets its text: Qt's own
    // text edit, with the area's text.
    const auto isTheEdit = [&](const std::string& text) {
        EXPECT_EQ(area()->role(), QAccessible::EditableText);
        EXPECT_EQ(area()->text(QAccessible::Name), name);
        ASSERT_NE(area()->textInterface(), nullptr);
        EXPECT_EQ(area()->textInterface()->text(0, area()->textInterface()->characterCount()).toStdString(), text);
        EXPECT_EQ(textsNamed(window, name), std::vector<QAccessibleInterface*>{area()});
    };
    isTheEdit("");
    // The second dump replaces the lines of the first.
    for (const char* file : {"first.bin", "second.bin"}) {
        SCOPED_TRACE(file);
        dumpFile(writeFile(file, "Hi there, and more"));
        const std::vector<QAccessibleInterface*> texts = textsNamed(window, name);
        ASSERT_EQ(texts.size(), 1u) << "one text goes by the area's name";
        // The one text found must belong to the line view that is there now, so nothing of the
        // first dump's view may linger in the tree when the second is shown.
        EXPECT_EQ(texts[0]->object(), &view());
        int start = -1, end = -1;
        EXPECT_EQ(texts[0]->textInterface()->textAtOffset(0, QAccessible::LineBoundary, &start, &end).toStdString(),
                  "000000:  4869 2074 6865 7265   Hi  t he re \n");
        // The area holds the lines and is no text itself; the lines take its focus.
        w->EF3().SetFocus();
        EXPECT_TRUE(texts[0]->state().focused);
        EXPECT_FALSE(area()->state().focused);
        EXPECT_EQ(area()->textInterface(), nullptr);
        EXPECT_NE(area()->role(), QAccessible::EditableText);
        EXPECT_EQ(area()->text(QAccessible::Name), "");
        // The tree must agree in both directions: the lines name the area as parent, and the area
        // lists them among its children (the index would be -1 otherwise).
        EXPECT_EQ(texts[0]->parent(), area());
        EXPECT_GE(area()->indexOfChild(texts[0]), 0);
    }
    // Setting a text ends line mode, and the edit must be readable under the area's name again.
    w->EF3().SetText("memo");
    isTheEdit("memo");
}

TEST_F(DumpTest, TheDumpAreaTakesNoKey) {
    w->EF3().SetFocus();
    QTest::keyClicks(w->EF3().widget(), "a");
    // The page's handler is also called directly, so its answer is checked apart from the path a
    // key press takes through the widget.
    EXPECT_FALSE(w->toolPages().EF3_KeyDown(w->EF3(), "a"));
    EXPECT_EQ(w->EF3().Text(), "");  // read-only
    EXPECT_EQ(w->ST(8).Text(), "");
}

}  // namespace
