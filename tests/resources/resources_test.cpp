// The shipped pictures, sounds and help page, as the program finds them in the build's
// share/kestrin folder.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QStringList>

#include <sndfile.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/services/resource_folder.h"

namespace {

// The name is appended without a separator, so the folder string has to end in one already. An
// empty name yields the folder itself, which the directory listings below rely on.
QString resourcePath(const QString& file) {
    return QString::fromStdString(fw::resourcesFolder()) + file;
}

// Width and height belong to the plain file; the test doubles them for the @2x one. The name has
// no extension because it also becomes the gtest case name, which must be unique and made of
// letters, digits or underscores.
struct PictureCase {
    const char* name;
    int width, height;
};

// Every picture the program loads, at the size of the control that shows it (the function-set
// icons are smaller than their 45 × 27 key), plus the application icon.
const PictureCase kPictures[] = {
    {"Back", 660, 460},     {"ButtonR", 19, 24},    {"ButtonRI", 19, 24},  {"ButtonRP", 19, 24},
    {"ButtonY", 19, 24},    {"ButtonYI", 19, 24},   {"ButtonYP", 19, 24},  {"ButtonG", 19, 24},
    {"Speaker0", 32, 32},   {"Speaker1", 32, 32},   {"Speaker01", 32, 32}, {"Speaker11", 32, 32},
    {"First", 40, 22},      {"Second", 40, 22},     {"note", 190, 20},     {"Ruler0", 623, 18},
    {"Ruler1", 18, 425},    {"Translate", 48, 48},  {"Kestrin", 256, 256},
};

class PictureFiles : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureFiles, ExistUnderTheirExactNameAtTheirSizeAndTwiceThatInTheir2xForm) {
    const PictureCase c = GetParam();
    const QString one = QString::fromLatin1(c.name) + ".png";
    const QString two = QString::fromLatin1(c.name) + "@2x.png";
    // The listing, not a lookup, so a name that differs only in case is caught on any file system.
    const QStringList listing = QDir(resourcePath({})).entryList(QDir::Files);
    // A missing file ends the test for this picture here, before a null image can add misleading
    // size failures.
    ASSERT_TRUE(listing.contains(one)) << one.toStdString();
    ASSERT_TRUE(listing.contains(two)) << two.toStdString();

    QImage a(resourcePath(one)), b(resourcePath(two));
    ASSERT_FALSE(a.isNull()) << one.toStdString() << " does not load as a picture";
    ASSERT_FALSE(b.isNull()) << two.toStdString() << " does not load as a picture";
    // Back, for example, must measure 660 × 460 in its plain form and 1320 × 920 in its @2x form.
    EXPECT_EQ(a.size(), QSize(c.width, c.height)) << one.toStdString();
    EXPECT_EQ(b.size(), QSize(2 * c.width, 2 * c.height)) << two.toStdString();
}

INSTANTIATE_TEST_SUITE_P(All, PictureFiles, ::testing::ValuesIn(kPictures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Pictures, NoteIsTheOneLowerCaseName) {
    const QStringList listing = QDir(resourcePath({})).entryList(QDir::Files);
    EXPECT_TRUE(listing.contains("note.png"));
    EXPECT_FALSE(listing.contains("Note.png"));
}

// The window is frameless and translucent: whatever Back leaves transparent shows the desktop.
TEST(Pictures, BackHasTransparentCornersAndAWhollyOpaqueBody) {
    for (const char* file : {"Back.png", "Back@2x.png"}) {
        QImage img = QImage(resourcePath(file)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(img.isNull()) << file;
        // Integer scale factor: 1 for a width of 660 and 2 for 1320, so the distances below cover
        // the same part of the drawing in both files.
        const int w = img.width(), h = img.height(), s = w / 660;
        // Besides the four extreme pixels, two points lie slightly inward on the diagonal, (2,2)
        // and (657,457) at scale 1, so one cleared pixel per corner is not enough.
        for (QPoint corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1),
                              QPoint(2 * s, 2 * s), QPoint(w - 1 - 2 * s, h - 1 - 2 * s)}) {
            EXPECT_EQ(qAlpha(img.pixel(corner)), 0) << file << " corner " << corner.x() << "," << corner.y();
        }
        // Everything but the rounded corners is opaque: along the edges past the corners and inside.
        int holes = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Exempt pixels are near a vertical and a horizontal edge at once: at scale 1,
                // (15,15) is exempt but (16,0) must be opaque. Even alpha 254 counts as a hole.
                bool inCorner = (x < 16 * s || x >= w - 16 * s) && (y < 16 * s || y >= h - 16 * s);
                if (!inCorner && qAlpha(img.pixel(x, y)) != 255) ++holes;
            }
        }
        EXPECT_EQ(holes, 0) << file << " has see-through pixels outside its corners";
    }
}

// Small pictures lie on the backdrop: their own background must let it show.
TEST(Pictures, ButtonsAndSpeakerHaveATransparentBackgroundAndAVisibleMark) {
    for (const char* name : {"ButtonR", "ButtonRI", "ButtonRP", "ButtonY", "ButtonYI", "ButtonYP",
                             "ButtonG", "Speaker0", "Speaker1", "Speaker01", "Speaker11", "First", "Second"}) {
        // Conversion gives a picture without an alpha channel full opacity, so it fails the corner
        // checks. A failed load stays null through it and is caught next.
        QImage img = QImage(resourcePath(QString::fromLatin1(name) + ".png")).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(img.isNull()) << name;
        EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0) << name;
        EXPECT_EQ(qAlpha(img.pixel(img.width() - 1, img.height() - 1)), 0) << name;
        // Faint pixels, up to alpha 200, do not count as the mark. The bound uses integer
        // division: 19 × 24 = 456 pixels give 45, so at least 46 must be solid.
        int opaque = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) opaque += qAlpha(img.pixel(x, y)) > 200;
        EXPECT_GT(opaque, img.width() * img.height() / 10) << name << " is nearly empty";
    }
}

// Each state of a control must look different, or a hover or press would show nothing.
TEST(Pictures, StatesOfOneControlDifferFromEachOther) {
    const std::vector<std::vector<const char*>> groups = {
        {"ButtonR", "ButtonRI", "ButtonRP"},
        {"ButtonY", "ButtonYI", "ButtonYP"},
        {"Speaker0", "Speaker1", "Speaker01", "Speaker11"},
        {"First", "Second"},
    };
    for (const auto& group : groups) {
        for (size_t i = 0; i < group.size(); ++i) {
            // Starting after i compares each pair once, which makes six comparisons for the four
            // speaker pictures.
            for (size_t j = i + 1; j < group.size(); ++j) {
                QImage a(resourcePath(QString::fromLatin1(group[i]) + ".png"));
                QImage b(resourcePath(QString::fromLatin1(group[j]) + ".png"));
                // Without this check, one failed load would compare as different and let the test
                // pass.
                ASSERT_FALSE(a.isNull() || b.isNull()) << group[i] << " / " << group[j];
                // QImage equality also depends on the pixel format, so both sides are brought to
                // one format; otherwise equal pictures stored differently would pass as distinct.
                EXPECT_NE(a.convertToFormat(QImage::Format_ARGB32), b.convertToFormat(QImage::Format_ARGB32))
                    << group[i] << " and " << group[j] << " are the same picture";
            }
        }
    }
}

// A failed open is told apart from an empty file by opened. The zeroed info matters too, as
// libsndfile expects a format of 0 when it opens an ordinary file for reading.
struct Sound {
    SF_INFO info{};
    std::vector<double> samples;
    bool opened = false;
};

Sound readSound(const char* file) {
    Sound s;
    SNDFILE* f = sf_open(resourcePath(file).toLocal8Bit().constData(), SFM_READ, &s.info);
    if (!f) return s;
    s.opened = true;
    // sf_read_double counts single samples, not frames, hence the product with the channel count.
    // It scales PCM data to the range -1 to 1, which the peak limits below assume.
    s.samples.resize(size_t(s.info.frames * s.info.channels));
    sf_read_double(f, s.samples.data(), sf_count_t(s.samples.size()));
    sf_close(f);
    return s;
}

TEST(Sounds, AreShortMono16BitAiffClicksThatEndInSilence) {
    for (const char* file : {"Ent.aiff", "Num.aiff"}) {
        Sound s = readSound(file);
        ASSERT_TRUE(s.opened) << file << ": " << sf_strerror(nullptr);
        EXPECT_EQ(s.info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_AIFF) << file;
        EXPECT_EQ(s.info.format & SF_FORMAT_SUBMASK, SF_FORMAT_PCM_16) << file;
        EXPECT_EQ(s.info.channels, 1) << file;
        EXPECT_EQ(s.info.samplerate, 44100) << file;
        // This must stay an assertion: front() and back() below are undefined on an empty vector.
        ASSERT_GT(s.info.frames, 0) << file;
        // At 44100 Hz the limit of 60 ms is 2646 frames, so a file may hold 2645 at most.
        EXPECT_LT(double(s.info.frames) / s.info.samplerate, 0.060) << file;

        double peak = 0;
        for (double v : s.samples) peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.2) << file << " is too quiet to hear";
        EXPECT_LT(peak, 0.95) << file << " is at full scale and may clip";
        // Starting and stopping at rest keeps the click itself from adding a crackle.
        EXPECT_LT(std::abs(s.samples.front()), 0.01) << file;
        EXPECT_LT(std::abs(s.samples.back()), 0.01) << file;
    }
}

TEST(Sounds, EntAndNumSoundDifferent) {
    Sound ent = readSound("Ent.aiff"), num = readSound("Num.aiff");
    ASSERT_TRUE(ent.opened && num.opened);
    EXPECT_NE(ent.samples, num.samples);
    // Ent is the lower sound: fewer zero crossings per second than Num.
    auto crossingRate = [](const Sound& s) {
        // Counts sign changes between neighbouring samples, with zero taken as positive. Dividing
        // by the duration makes sounds of different length comparable: 20 changes in 441 samples
        // at 44100 Hz give 2000 per second.
        int n = 0;
        for (size_t i = 1; i < s.samples.size(); ++i) n += (s.samples[i - 1] < 0) != (s.samples[i] < 0);
        return n / (double(s.samples.size()) / s.info.samplerate);
    };
    EXPECT_LT(crossingRate(ent), crossingRate(num) / 2);
}

TEST(HelpPage, IsJapaneseUtf8AndNamesThePreferencesFile) {
    QFile f(resourcePath("help.html"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const QString text = QString::fromUtf8(bytes);
    // Decoding replaces invalid sequences with U+FFFD, which encodes to other bytes, so a damaged
    // file does not survive the round trip.
    EXPECT_EQ(text.toUtf8(), bytes) << "help.html is not valid UTF-8";
    EXPECT_TRUE(text.contains(QStringLiteral("charset=\"utf-8\"")) || text.contains(QStringLiteral("charset=utf-8")));
    EXPECT_TRUE(text.contains(QStringLiteral("電卓モード")));
    EXPECT_TRUE(text.contains(QStringLiteral("~/.local/share/Kestrin/Kestrin.json")));
    // Trimming permits a final line break, while a page cut off before its closing tag fails.
    EXPECT_TRUE(text.trimmed().endsWith(QStringLiteral("</html>")));
}

}  // namespace
