#include <gtest/gtest.h>

#include "framework/services/picture.h"
#include "framework/services/realservices.h"
#include "framework/services/resource_folder.h"
#include "framework/services/seams.h"
#include "framework/services/sound.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <vector>

namespace {

class PictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        fw::setResourcesFolderForTesting(dir.path().toStdString());
    }
    void TearDown() override { fw::setResourcesFolderForTesting(""); }

    void writePng(const QString& name, int width, int height, QColor colour = Qt::red) {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(dir.filePath(name), "PNG"));
    }
    QTemporaryDir dir;
};

// The 1x file is painted red, its doubled form blue, so the colour tells which file was drawn.
TEST_F(PictureTest, EachRatioDrawsTheFileMadeForItAtTheSizeDrawn) {
    writePng("ButtonR.png", 19, 24, Qt::red);
    writePng("Back.png", 660, 460, Qt::red);
    writePng("Back@2x.png", 1320, 920, Qt::blue);
    writePng("Only@2x.png", 64, 64, Qt::blue);

    struct Case {
        const char* file;
        qreal ratio;
        int width, height;  // points
        QSize pixels;
        QColor colour;
    } cases[] = {
        {"Back.png", 1.0, 660, 460, {660, 460}, Qt::red},
        {"Back.png", 2.0, 660, 460, {1320, 920}, Qt::blue},
        {"Back.png", 1.5, 660, 460, {990, 690}, Qt::blue},     // the doubled one, scaled down
        {"ButtonR.png", 1.0, 19, 24, {19, 24}, Qt::red},
        {"ButtonR.png", 2.0, 19, 24, {38, 48}, Qt::red},       // no doubled form: scaled up
        {"Only.png", 1.0, 32, 32, {32, 32}, Qt::blue},
        {"Only.png", 2.0, 32, 32, {64, 64}, Qt::blue},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.file) + " at " + std::to_string(c.ratio);
        fw::PicturePtr picture = fw::openPicture(c.file);
        ASSERT_TRUE(picture) << what;
        EXPECT_EQ(picture->Width(), c.width) << what;
        EXPECT_EQ(picture->Height(), c.height) << what;
        const QPixmap& pm = picture->pixmap(c.ratio);
        EXPECT_EQ(pm.size(), c.pixels) << what;
        EXPECT_EQ(pm.devicePixelRatio(), c.ratio) << what;
        EXPECT_EQ(pm.deviceIndependentSize(), QSizeF(c.width, c.height)) << what;
        EXPECT_EQ(pm.toImage().pixelColor(pm.width() / 2, pm.height() / 2), c.colour) << what;
        EXPECT_EQ(&picture->pixmap(c.ratio), &pm) << what << ": decoded once";
    }
}

// Scaling between sizes is smooth: a one-pixel checkerboard scaled to 1.5x blends its colours
// instead of repeating every other pixel.
TEST_F(PictureTest, PicturesDrawnAtAnotherSizeAreScaledSmoothly) {
    QImage board(40, 40, QImage::Format_ARGB32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) board.setPixelColor(x, y, (x + y) % 2 ? Qt::black : Qt::white);
    ASSERT_TRUE(board.save(dir.filePath("Board.png"), "PNG"));
    fw::PicturePtr picture = fw::openPicture("Board.png");
    ASSERT_TRUE(picture);
    const QImage shown = picture->pixmap(1.5).toImage();
    int blended = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const int grey = qGray(shown.pixel(x, y));
            blended += grey > 40 && grey < 215;
        }
    EXPECT_GT(blended, shown.width() * shown.height() / 2);
}

// Pictures decode on worker threads while the window is built: what is drawn must be what a
// plain decode of the file gives, translucent edges included, however many are opened at once,
// and a picture may be dropped while its decoding still runs.
TEST_F(PictureTest, PicturesDecodedAheadDrawTheFileExactly) {
    QImage edge(660, 460, QImage::Format_ARGB32);
    for (int y = 0; y < edge.height(); ++y)
        for (int x = 0; x < edge.width(); ++x) edge.setPixelColor(x, y, QColor(x % 256, y % 256, 90, (x + y) % 256));
    ASSERT_TRUE(edge.save(dir.filePath("Edge.png"), "PNG"));
    const QImage expected =
        QImage(dir.filePath("Edge.png")).convertToFormat(QImage::Format_ARGB32_Premultiplied);

    for (int i = 0; i < 20; ++i) fw::openPicture("Edge.png");  // dropped at once
    std::vector<fw::PicturePtr> kept;
    for (int i = 0; i < 6; ++i) kept.push_back(fw::openPicture("Edge.png"));
    for (const fw::PicturePtr& picture : kept) {
        ASSERT_TRUE(picture);
        const QImage shown = picture->pixmap(1.0).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(shown, expected);
    }
}

// A large picture whose rows repeat (a backdrop's plain bands) keeps each distinct row once; what
// it draws, whole or in part, at either ratio, is pixel for pixel what the whole image draws, and
// its pixmap is the whole image.
TEST_F(PictureTest, APictureKeptAsItsDistinctRowsDrawsExactlyAsTheWholeImage) {
    for (const char* name : {"Bands.png", "Bands@2x.png"}) {
        const int scale = QString(name).contains("@2x") ? 2 : 1;
        QImage bands(660 * scale, 460 * scale, QImage::Format_ARGB32);
        for (int y = 0; y < bands.height(); ++y) {
            const int band = (y / (7 * scale)) % 5;  // runs of equal rows, and bands that come back
            for (int x = 0; x < bands.width(); ++x) {
                const bool corner = (x < 9 && y < 9) || (x >= bands.width() - 9 && y >= bands.height() - 9);
                bands.setPixelColor(x, y, QColor((x * 3 + band * 40) % 256, (band * 50) % 256, x % 200,
                                                 corner ? (x + y) * 12 % 256 : 255 - band * 20));
            }
        }
        ASSERT_TRUE(bands.save(dir.filePath(name), "PNG"));
    }
    const fw::PicturePtr picture = fw::openPicture("Bands.png");
    ASSERT_TRUE(picture);
    const QRect exposedCases[] = {{0, 0, 660, 460}, {33, 17, 40, 25}, {600, 400, 100, 100}, {5, 3, 1, 1}};
    for (const qreal ratio : {1.0, 2.0}) {
        const QImage whole = QImage(dir.filePath(ratio > 1 ? "Bands@2x.png" : "Bands.png"))
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (const QRect& exposed : exposedCases) {
            const auto render = [&](const std::function<void(QPainter&)>& draw) {
                QImage out(whole.size(), QImage::Format_ARGB32_Premultiplied);
                out.setDevicePixelRatio(ratio);
                out.fill(Qt::transparent);
                QPainter p(&out);
                p.setClipRect(exposed);
                draw(p);
                return out;
            };
            const QImage expected = render([&](QPainter& p) {
                QImage w = whole;
                w.setDevicePixelRatio(ratio);
                p.drawImage(0, 0, w);
            });
            const QImage drawn = render([&](QPainter& p) { picture->draw(p, exposed); });
            EXPECT_EQ(drawn, expected) << "ratio " << ratio << ", exposed " << exposed.x() << "," << exposed.y()
                                       << " " << exposed.width() << "x" << exposed.height();
        }
        EXPECT_EQ(picture->pixmap(ratio).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), whole)
            << "ratio " << ratio;
    }
}

// A file whose header reads but whose pixels do not gives a picture that draws nothing.
TEST_F(PictureTest, APictureWhosePixelsCannotBeReadDrawsNothing) {
    writePng("Whole.png", 200, 100, Qt::green);
    QFile whole(dir.filePath("Whole.png"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    QFile cut(dir.filePath("Cut.png"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(bytes.left(60));  // signature and header, no pixel data
    cut.close();
    fw::PicturePtr picture = fw::openPicture("Cut.png");
    if (picture) {
        EXPECT_TRUE(picture->pixmap(1.0).isNull());
    }
}

TEST_F(PictureTest, MissingOrDamagedFilesGiveNoPicture) {
    QFile garbage(dir.filePath("Broken.png"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("not a png at all");
    garbage.close();
    writePng("note.png", 190, 20);

    EXPECT_EQ(fw::openPicture("Missing.png"), nullptr);
    EXPECT_EQ(fw::openPicture("Broken.png"), nullptr);
    EXPECT_EQ(fw::openPicture("Note.png"), nullptr) << "names keep their case";
    EXPECT_EQ(fw::openPicture(""), nullptr);
    EXPECT_NE(fw::openPicture("note.png"), nullptr);
}

TEST(Resources, TestingOverrideIsUndone) {
    const std::string normal = fw::resourcesFolder();
    fw::setResourcesFolderForTesting("/tmp/elsewhere");
    EXPECT_EQ(fw::resourcesFolder(), "/tmp/elsewhere/");
    fw::setResourcesFolderForTesting("");
    EXPECT_EQ(fw::resourcesFolder(), normal);
}

// A short 16-bit AIFF click.
std::string writeAiff(const QTemporaryDir& dir, const char* name, int rate, int channels, int frames) {
    const std::string path = dir.filePath(name).toStdString();
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_AIFF | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) return {};
    std::vector<short> samples(static_cast<size_t>(frames * channels));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<short>(1000.0 * std::sin(i * 0.3));
    sf_writef_short(file, samples.data(), frames);
    sf_close(file);
    return path;
}

TEST(OpenSound, DecodesAnAiffOnce) {
    QTemporaryDir dir;
    const std::string path = writeAiff(dir, "Num.aiff", 22050, 2, 441);
    ASSERT_FALSE(path.empty());
    fw::SoundPtr sound = fw::openSound(path);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->name(), "Num");
    EXPECT_EQ(sound->sampleRate(), 22050);
    EXPECT_EQ(sound->channels(), 2);
    EXPECT_EQ(sound->frames(), 441);
    EXPECT_EQ(sound->samples()[3], static_cast<short>(1000.0 * std::sin(3 * 0.3)));

    // Decoded once: the file going away changes nothing for the sound in hand.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(path)));
    EXPECT_EQ(sound->frames(), 441);
}

TEST(OpenSound, MissingOrGarbageFilesGiveNoSound) {
    QTemporaryDir dir;
    QFile garbage(dir.filePath("Ent.aiff"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("FORM but nothing like a sound file, really");
    garbage.close();
    EXPECT_EQ(fw::openSound(dir.filePath("Ent.aiff").toStdString()), nullptr);
    EXPECT_EQ(fw::openSound(dir.filePath("Missing.aiff").toStdString()), nullptr);
    EXPECT_EQ(fw::openSound(dir.path().toStdString()), nullptr) << "a folder";
    EXPECT_EQ(fw::openSound(""), nullptr);
}

// The program's reader against libsndfile's: every integer PCM layout AIFF and AIFF-C allow,
// as the same 16-bit samples, and a file cut short keeps the frames it holds.
TEST(OpenSound, ReadsEveryIntegerLayoutAsLibsndfileDoes) {
    struct Case {
        const char* what;
        int format;
        int channels, rate, bytes;  // bytes per sample
    } cases[] = {
        {"8-bit", SF_FORMAT_AIFF | SF_FORMAT_PCM_S8, 1, 8000, 1},
        {"16-bit", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 2, 22050, 2},
        {"24-bit", SF_FORMAT_AIFF | SF_FORMAT_PCM_24, 1, 44100, 3},
        {"32-bit", SF_FORMAT_AIFF | SF_FORMAT_PCM_32, 1, 48000, 4},
        {"little-endian AIFF-C", SF_FORMAT_AIFF | SF_FORMAT_PCM_16 | SF_ENDIAN_LITTLE, 2, 96000, 2},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const std::string path = dir.filePath("Click.aiff").toStdString();
        constexpr int kFrames = 300;
        SF_INFO info{};
        info.samplerate = c.rate;
        info.channels = c.channels;
        info.format = c.format;
        SNDFILE* out = sf_open(path.c_str(), SFM_WRITE, &info);
        ASSERT_TRUE(out) << c.what;
        std::vector<short> written(static_cast<size_t>(kFrames * c.channels));
        for (size_t i = 0; i < written.size(); ++i) written[i] = static_cast<short>(30000.0 * std::sin(i * 0.05));
        sf_writef_short(out, written.data(), kFrames);
        sf_close(out);

        SF_INFO back{};
        SNDFILE* in = sf_open(path.c_str(), SFM_READ, &back);
        ASSERT_TRUE(in) << c.what;
        std::vector<short> expected(written.size());
        sf_readf_short(in, expected.data(), kFrames);
        sf_close(in);

        fw::SoundPtr sound = fw::openSound(path);
        ASSERT_TRUE(sound) << c.what;
        EXPECT_EQ(sound->sampleRate(), c.rate) << c.what;
        EXPECT_EQ(sound->channels(), c.channels) << c.what;
        ASSERT_EQ(sound->frames(), kFrames) << c.what;
        EXPECT_EQ(sound->samples(), expected) << c.what;

        // Cut in the middle of the sample data: the whole frames before the cut remain.
        const auto full = std::filesystem::file_size(path);
        std::filesystem::resize_file(path, full - (kFrames / 2) * c.channels * c.bytes - 1);
        fw::SoundPtr cut = fw::openSound(path);
        ASSERT_TRUE(cut) << c.what << " cut short";
        EXPECT_GT(cut->frames(), 0) << c.what;
        EXPECT_LT(cut->frames(), kFrames) << c.what;
        EXPECT_TRUE(std::equal(cut->samples().begin(), cut->samples().end(), expected.begin())) << c.what;
    }
}

// The sound module is loaded at the first click, off the window's thread: that click goes
// without its sound instead of late, and the module is there for the next ones, which never
// pile up beyond what can sound together, audio device or not.
TEST(RealSoundOutput, TheFirstClickLoadsTheModuleWithoutWaitingAndLaterOnesOverlapBoundedly) {
    QTemporaryDir dir;
    fw::SoundPtr sound = fw::openSound(writeAiff(dir, "Ent.aiff", 44100, 1, 2205));
    ASSERT_TRUE(sound);
    fw::RealSoundOutput output;
    output.play(*sound);
    EXPECT_FALSE(output.ready()) << "the click waited for the module";
    ASSERT_TRUE(QTest::qWaitFor([&] { return output.ready(); }, 20000)) << "the sound module did not load";
    for (int i = 0; i < 20; ++i) output.play(*sound);
    EXPECT_LE(output.active(), 8);
    QCoreApplication::processEvents();
    fw::Sound silent("Silent", 44100, 1, {});
    output.play(silent);
}

}  // namespace
