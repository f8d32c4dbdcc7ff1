#include <gtest/gtest.h>

#include "framework/services/picture.h"
#include "framework/services/realservices.h"
#include "framework/services/resources.h"
#include "framework/services/seams.h"
#include "framework/services/sound.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <sndfile.h>

#include <cmath>

namespace {

class PictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        fw::setResourcesFolderForTesting(dir.path().toStdString());
    }
    void TearDown() override { fw::setResourcesFolderForTesting(""); }

    void writePng(const QString& name, int width, int height) {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(dir.filePath(name), "PNG"));
    }
    QTemporaryDir dir;
};

TEST_F(PictureTest, OpensByNameAndPrefersTheDoubleSizeFileKeepingSizesInPoints) {
    writePng("ButtonR.png", 19, 24);
    writePng("Back.png", 660, 460);
    writePng("Back@2x.png", 1320, 920);
    writePng("Only@2x.png", 64, 64);

    struct Case {
        const char* file;
        int width, height;
        double ratio;
    } cases[] = {
        {"ButtonR.png", 19, 24, 1.0},
        {"Back.png", 660, 460, 2.0},
        {"Only.png", 32, 32, 2.0},
    };
    for (const Case& c : cases) {
        fw::PicturePtr picture = fw::openPicture(c.file);
        ASSERT_TRUE(picture) << c.file;
        EXPECT_EQ(picture->Width(), c.width) << c.file;
        EXPECT_EQ(picture->Height(), c.height) << c.file;
        EXPECT_EQ(picture->pixmap().devicePixelRatio(), c.ratio) << c.file;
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

TEST(RealSoundOutput, OverlappingClicksWithoutAnAudioDeviceDoNotCrash) {
    QTemporaryDir dir;
    fw::SoundPtr sound = fw::openSound(writeAiff(dir, "Ent.aiff", 44100, 1, 2205));
    ASSERT_TRUE(sound);
    fw::RealSoundOutput output;
    for (int i = 0; i < 20; ++i) output.play(*sound);
    EXPECT_LE(output.active(), 8);
    QCoreApplication::processEvents();
    fw::Sound silent("Silent", 44100, 1, {});
    output.play(silent);
}

}  // namespace
