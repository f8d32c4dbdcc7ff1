/*
 * Checks that file types added with + become one text of their names, that using a type this way
 * enters it in a registry, and that such a text, looked up in that registry, becomes dialog
 * filters. The order matters: a name yields a filter only once its type has been used as text. The
 * registry is shared, so the fixture empties it before and after each test.
 */
#include <gtest/gtest.h>

#include "framework/services/errors.h"
#include "framework/services/filetype.h"

namespace {

fw::FileTypePtr makeType(const std::string& name, const std::string& extensions, const std::string& macType) {
    auto t = std::make_shared<fw::FileType>();
    t->SetName(name);
    t->SetExtensions(extensions);
    t->SetMacType(macType);
    t->SetMacCreator("");
    t->SetMimeType("");
    t->SetImported(true);
    t->SetConformsTo("");
    return t;
}

class FileTypeTest : public ::testing::Test {
protected:
    void SetUp() override { fw::fileTypeRegistry().clear(); }
    void TearDown() override { fw::fileTypeRegistry().clear(); }
};

TEST_F(FileTypeTest, SumsGiveNamesJoinedBySemicolonsAndRegisterTheTypes) {
    auto jpeg = makeType("image/jpeg", "jpg", "JPEG");
    auto png = makeType("image/png", "png", "PNG");
    auto wav = makeType("audio/wav", "wav", "WAVE");
    EXPECT_FALSE(jpeg->registered());

    const std::string filter = jpeg + png + wav;
    EXPECT_EQ(filter, "image/jpeg;image/png;audio/wav");
    EXPECT_TRUE(fw::fileTypeRegistry().find("image/png"));
    EXPECT_EQ(fw::fileTypeRegistry().find("image/jpeg")->macType, "JPEG");
    EXPECT_EQ(fw::toText(png), "image/png");

    // A doubled separator from an empty name collapses.
    auto unnamed = makeType("", "", "");
    // Joining the names plainly would give "image/jpeg;;image/png".
    EXPECT_EQ(jpeg + unnamed + png, "image/jpeg;image/png");

    fw::FileTypePtr nil;
    EXPECT_THROW(jpeg + nil, fw::NilObjectError);
    EXPECT_THROW(filter + nil, fw::NilObjectError);
    EXPECT_THROW(fw::toText(nil), fw::NilObjectError);
}

TEST_F(FileTypeTest, ChangingARegisteredTypeWithdrawsItUntilItIsUsedAgain) {
    auto tiff = makeType("image/tiff", "tiff", "TIFF");
    fw::toText(tiff);
    ASSERT_TRUE(fw::fileTypeRegistry().find("image/tiff"));
    // The setter takes the type out of the registry, so a lookup can't return the old extension;
    // the next toText enters it with "tif".
    tiff->SetExtensions("tif");
    EXPECT_FALSE(tiff->registered());
    EXPECT_FALSE(fw::fileTypeRegistry().find("image/tiff"));
    fw::toText(tiff);
    EXPECT_EQ(fw::fileTypeRegistry().find("image/tiff")->extensions, "tif");
}

TEST_F(FileTypeTest, FilterTextsTurnIntoDialogFilters) {
    auto jpeg = makeType("image/jpeg", "jpg", "JPEG");
    auto any = makeType("Any", ".any", "????");
    auto text = makeType("text", "", "TEXT");
    const std::string filter = jpeg + any + text;

    // Four names give three filters, because the unregistered one is dropped.
    const std::vector<fw::FileFilter> filters = fw::filtersFromText(filter + ";not/registered");
    ASSERT_EQ(filters.size(), 3u);
    EXPECT_EQ(filters[0], (fw::FileFilter{"image/jpeg", {"jpg"}}));
    EXPECT_EQ(filters[1], (fw::FileFilter{"Any", {"any"}})) << "the leading dot goes";
    EXPECT_EQ(filters[2], (fw::FileFilter{"text", {}}));

    // Each extension is listed in lower and upper case, and jpg also brings jpeg and jpe. "text"
    // has no extensions and so gets no entry.
    EXPECT_EQ(fw::dialogFilterText(filters),
              "すべての対応ファイル (*.jpg *.JPG *.jpeg *.JPEG *.jpe *.JPE *.any *.ANY);;"
              "image/jpeg (*.jpg *.JPG *.jpeg *.JPEG *.jpe *.JPE);;Any (*.any *.ANY)");
    // Without a single pattern, the leading entry that gathers them goes too.
    EXPECT_EQ(fw::dialogFilterText({{"text", {}}}), "");
    EXPECT_EQ(fw::dialogFilterText({{"pictures", {"png", "gif"}}}),
              "すべての対応ファイル (*.png *.PNG *.gif *.GIF);;pictures (*.png *.PNG *.gif *.GIF)");
}

}  // namespace
