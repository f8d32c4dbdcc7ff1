/*
 * Checks folder creation, whole-file reads and writes, and the text and binary streams against
 * real files in a temporary folder, and on a small disk that is filled on purpose. Input is mostly
 * laid down with plain Qt calls, then read through the functions under test. The rule behind the
 * write tests is that a file is replaced whole or not at all: a failed write or a stream abandoned
 * by an exception leaves the old bytes in place. Failures come back as false or nullopt with an
 * optional error text, or as a thrown IOError from the streams and the OrThrow variant.
 */
#include <gtest/gtest.h>

#include "framework/services/errors.h"
#include "framework/services/files.h"
#include "support/small_disk.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <stdexcept>

#include <sys/stat.h>

namespace {

class FilesTest : public ::testing::Test {
protected:
    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }
    // Bypasses the framework's writer, so a reader test cannot fail because of it. WriteOnly
    // truncates, which lets a test reuse one name, and the QFile destructor flushes and closes. A
    // failed ASSERT leaves just this helper, not the calling test.
    void writeRaw(const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The folder and its contents are removed when the fixture is destroyed, so no test sees
    // another's files.
    QTemporaryDir dir;
};

TEST(ApplicationDataFolder, IsTheUsersGenericDataLocation) {
    EXPECT_EQ(fw::applicationDataFolder(),
              QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString());
    EXPECT_FALSE(fw::applicationDataFolder().empty());
}

TEST_F(FilesTest, FoldersAreCreatedWithTheirParents) {
    // Neither "a" nor the folder inside it exists yet, so a single createFolder call has to make
    // both levels.
    const std::string folder = fw::childPath(fw::childPath(dir.path().toStdString(), "a"), "Kestrin");
    EXPECT_FALSE(fw::folderExists(folder));
    EXPECT_TRUE(fw::createFolder(folder));
    EXPECT_TRUE(fw::folderExists(folder));
    EXPECT_FALSE(fw::fileExists(folder)) << "a folder is no file";
    EXPECT_TRUE(fw::createFolder(folder)) << "an existing folder is fine";
    EXPECT_EQ(fw::fileName(fw::childPath(folder, "Kestrin.json")), "Kestrin.json");
}

TEST_F(FilesTest, WholeFileWritesCreateAndReplaceTheFile) {
    const std::string file = path("Kestrin.json");
    EXPECT_TRUE(fw::writeWholeFile(file, "{\"speaking\":true,\"Windowtop\":120}"));
    EXPECT_EQ(fw::readWholeFile(file), "{\"speaking\":true,\"Windowtop\":120}");
    EXPECT_TRUE(fw::writeWholeFile(file, "{}"));
    EXPECT_EQ(fw::readWholeFile(file), "{}") << "a shorter text leaves nothing of the longer one";
    // The explicit length of 6 keeps the bytes after the embedded zero, where a plain literal
    // would end after "a". The carriage return and line feed would reveal any newline translation,
    // and 0xff is not valid UTF-8.
    const std::string binary("a\0b\r\n\xff", 6);
    EXPECT_TRUE(fw::writeWholeFile(file, binary));
    EXPECT_EQ(fw::readWholeFile(file), binary);
    // Nothing but the file itself remains in the folder: no temporary left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Kestrin.json"});
}

TEST_F(FilesTest, AWriteThatCannotHappenReportsFailureAndKeepsTheOldFile) {
    writeRaw("plain", "old");
    std::string error;
    // A regular file where a folder should be fails for every user, root included.
    EXPECT_FALSE(fw::writeWholeFile(path("plain") + "/Kestrin.json", "new", &error));
    EXPECT_FALSE(error.empty());
    // Missing parent folders are not created by a write; the caller has to call createFolder
    // first.
    EXPECT_FALSE(fw::writeWholeFile(path("missing/folder/Kestrin.json"), "new"));
    EXPECT_FALSE(fw::writeWholeFile(dir.path().toStdString(), "new")) << "the path is a folder";
    EXPECT_EQ(fw::readWholeFile(path("plain")), "old");
}

TEST_F(FilesTest, ReadingAMissingFileReportsInsteadOfThrowingUnlessAsked) {
    std::string error;
    EXPECT_EQ(fw::readWholeFile(path("none.json"), &error), std::nullopt);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(fw::readWholeFile(dir.path().toStdString()), std::nullopt) << "a folder";
    EXPECT_THROW(fw::readWholeFileOrThrow(path("none.json")), fw::IOError);
    EXPECT_THROW(fw::TextInputStream::Open(path("none.json")), fw::IOError);
    EXPECT_THROW(fw::BinaryStream::Open(path("none.bin")), fw::IOError);
}

// The samples hold bytes that are easily mistaken for an end mark: 0x00, and 0xff, which reads as
// -1 when signed. The 70000-byte case runs past 65536. The loop uses ASSERT so that one early slip
// does not print thousands of failures.
TEST_F(FilesTest, BinaryStreamReachesEofExactlyAfterTheLastByte) {
    struct Case {
        QByteArray bytes;
    } cases[] = {{QByteArray("\x41", 1)}, {QByteArray("\x00\x7f\x80\xff", 4)}, {QByteArray(8, '\x00')},
                 {QByteArray(70000, '\x5a')}};
    for (const Case& c : cases) {
        writeRaw("data.bin", c.bytes);
        auto stream = fw::BinaryStream::Open(path("data.bin"));
        ASSERT_EQ(stream->Length(), c.bytes.size());
        for (qsizetype i = 0; i < c.bytes.size(); ++i) {
            ASSERT_FALSE(stream->IsEOF()) << "before byte " << i;
            ASSERT_EQ(stream->ReadInt8(), static_cast<int8_t>(c.bytes[i]));
        }
        EXPECT_TRUE(stream->IsEOF());
        EXPECT_EQ(stream->Position(), c.bytes.size());
        // A zero result therefore cannot tell data from the end, and callers have to ask IsEOF
        // before they read.
        EXPECT_EQ(stream->ReadUInt8(), 0) << "reads past the end yield 0";
        EXPECT_TRUE(stream->IsEOF());
        stream->Close();
    }
}

TEST_F(FilesTest, BinaryStreamReadsSignedUnsignedAndRuns) {
    writeRaw("data.bin", QByteArray("\x80\xff\x01\x02\x03", 5));
    auto stream = fw::BinaryStream::Open(path("data.bin"));
    EXPECT_EQ(stream->ReadInt8(), -128);
    EXPECT_EQ(stream->ReadByte(), 0xff);
    // The two single reads used up 0x80 and 0xff, so this run starts at the third byte. It leaves
    // one byte for the next request of ten.
    EXPECT_EQ(stream->Read(2), std::string("\x01\x02", 2));
    EXPECT_EQ(stream->Read(10), std::string("\x03", 1)) << "a run past the end yields what is left";
    EXPECT_TRUE(stream->IsEOF());
    // Positions count from 0, so 1 is the second byte, 0xff again, even after the stream has
    // reached its end.
    stream->SetPosition(1);
    EXPECT_EQ(stream->ReadByte(), 0xff);

    writeRaw("empty.bin", QByteArray());
    auto empty = fw::BinaryStream::Open(path("empty.bin"));
    EXPECT_EQ(empty->Length(), 0);
    EXPECT_TRUE(empty->IsEOF());
}

TEST_F(FilesTest, TextStreamsReadLinesAndWriteWhole) {
    // Mixes the three line endings. The pair after "one" must count as a single break, or the
    // second ReadLine would return an empty line instead of "two".
    writeRaw("lines.txt", "one\r\ntwo\rthree\nfour");
    auto in = fw::TextInputStream::Open(path("lines.txt"));
    EXPECT_EQ(in->ReadLine(), "one");
    EXPECT_EQ(in->ReadLine(), "two");
    EXPECT_EQ(in->ReadLine(), "three");
    EXPECT_FALSE(in->IsEOF());
    EXPECT_EQ(in->ReadAll(), "four");
    EXPECT_TRUE(in->IsEOF());

    {
        auto out = fw::TextOutputStream::Create(path("out.txt"));
        out->Write("{\"a\":1}");
        out->Close();
    }
    EXPECT_EQ(fw::readWholeFile(path("out.txt")), "{\"a\":1}");
    {
        // Despite the text it writes, leaving the scope normally without Close still saves the
        // file, and the earlier JSON is replaced. Compare the exception case in the next test.
        auto out = fw::TextOutputStream::Create(path("out.txt"));
        out->WriteLine("dropped without Close");
    }
    EXPECT_EQ(fw::readWholeFile(path("out.txt")), "dropped without Close\n");
    EXPECT_THROW(fw::TextOutputStream::Create(path("nofolder/out.txt")), fw::IOError);
}

// The stream's destructor also runs here, but during stack unwinding, and then it must discard the
// half-written text instead of saving it.
TEST_F(FilesTest, ATextStreamAbandonedByAnExceptionLeavesTheOldFileWhole) {
    writeRaw("prefs.json", "{\"speaking\":true}");
    try {
        auto out = fw::TextOutputStream::Create(path("prefs.json"));
        out->Write("{\"spea");
        throw std::runtime_error("failure mid-save");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(fw::readWholeFile(path("prefs.json")), "{\"speaking\":true}");
}

// On a real full disk the write fails at the first byte that finds no room; whatever was written,
// the old file stays whole, the failure is reported and no temporary is left behind.
TEST(FullDisk, AWriteThatFindsNoRoomKeepsTheOldFileAndSaysSo) {
    struct Case {
        const char* what;
        std::size_t leave;  // bytes left free once the disk is filled
        std::size_t size;   // bytes of the new file
        bool fits;
    } cases[] = {
        {"no byte free, a small new file", 0, 52, false},
        {"a page free, a new file of three pages", 4096, 3 * 4096, false},
        {"no byte free, an empty new file", 0, 0, true},
        {"three pages free, a new file of one page", 3 * 4096, 4000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kestrin::testing::SmallDisk disk;
        // Skipping returns from the whole test, so the remaining cases are not tried either when
        // the disk cannot be mounted.
        if (!disk.mounted()) GTEST_SKIP() << disk.whyNot();
        const std::string file = disk.path() + "/Kestrin.json";
        const std::string old = R"({"Windowtop":120,"Windowleft":300,"speaking":true})";
        ASSERT_TRUE(fw::writeWholeFile(file, old));
        // Filling comes after the old file is written, so that file already has its room and just
        // the replacement has to compete for what is left.
        disk.fill(c.leave);

        const std::string bytes(c.size, 'x');
        std::string error;
        EXPECT_EQ(fw::writeWholeFile(file, bytes, &error), c.fits) << error;
        const std::string now = fw::readWholeFile(file).value_or("<missing>");
        // Compared inside EXPECT_TRUE so that a failure prints the size and at most 60 characters,
        // not the thousands of bytes some cases hold.
        EXPECT_TRUE(now == (c.fits ? bytes : old)) << now.size() << " bytes: " << now.substr(0, 60);
        if (!c.fits) {
            // Matches the system's English message for a full disk, so a failure for some other
            // reason does not pass as this one.
            EXPECT_NE(error.find("No space"), std::string::npos) << error;
        }
        // Hidden is needed to list names that start with a dot, such as the filler, and would
        // expose a temporary named that way too.
        EXPECT_EQ(QDir(QString::fromStdString(disk.path())).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{".filler", "Kestrin.json"}));

        // The same shortage met through the stream: Write does not report it, Close throws, and
        // the old file must survive this second attempt as well.
        if (!c.fits) {
            auto out = fw::TextOutputStream::Create(file);
            out->Write(bytes);
            EXPECT_THROW(out->Close(), fw::IOError);
            EXPECT_TRUE(fw::readWholeFile(file) == old);
        }
    }
}

TEST_F(FilesTest, AReplacedFileKeepsItsPermissionsAndANewOneFollowsTheUmask) {
    const std::string file = path("Kestrin.json");
    ASSERT_TRUE(fw::writeWholeFile(file, "{}"));
    // umask can be read only by setting it, and it applies to the whole process, so the next line
    // puts the old value back at once. With a mask of 022, for example, a new file gets 0666 &
    // ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
    // Under that example mask 0640 differs from a new file's mode, so a replacement that did not
    // carry the permissions over would show up as 0644.
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    ASSERT_TRUE(fw::writeWholeFile(file, "{\"speaking\":true}"));
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

}  // namespace
