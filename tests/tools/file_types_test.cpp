// The file-type set that start-up builds, and the filter text the dump's dialog gets.

#include "framework/services/filetype.h"
#include "tools/file_types.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

namespace ft = kestrin::FileTypes;

// Compares the built file types row by row with a table, then joins eight of them into one filter
// text. Both tests call initialize() themselves, so each can run alone or after the other in one
// process, which holds only while a repeated call adds nothing. The first test calls it twice for
// that reason and expects 14 entries, not 28.
TEST(FileTypes, FourteenRegisteredTypesInCreationOrder) {
    ft::initialize();
    ft::initialize();  // a second call builds nothing more
    struct Row {
        ft::TypePtr (*getter)();
        const char *name, *extensions, *macType, *macCreator;
    };
    const std::vector<Row> rows = {
        {ft::Text, "text", "", "TEXT", "R*ch"},          {ft::acceptall, "accept/all", "", "????", "????"},
        {ft::jpegType, "image/jpeg", "jpg", "JPEG", "MCCL"}, {ft::pngType, "image/png", "png", "PNG", ""},
        {ft::pictType, "image/pict", "pict", "PICT", ""},  {ft::gifType, "image/gif", "gif", "GIF", ""},
        {ft::tiffType, "image/tiff", "tiff", "TIFF", ""},  {ft::aiffType, "audio/aiff", "aiff", "AIFF", ""},
        {ft::midiType, "audio/midi", "mid", "MIDI", ""},   {ft::mpeg3Type, "video/mp3", "mp3", "MPEG-3", ""},
        {ft::wavType, "audio/wav", "wav", "WAVE", ""},
        {ft::quicktimeType, "video/quicktime", "mov", "MooV", ""},
        {ft::mpeg4Type, "video/mp4", "mp4", "MPEG-4", ""}, {ft::Any, "Any", ".any", "????", ""},
    };
    // The loop below indexes all() by row, so a shorter list has to stop the test here.
    ASSERT_EQ(ft::all().size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.name);
        const ft::TypePtr t = r.getter();
        ASSERT_TRUE(t);
        EXPECT_EQ(t, ft::all()[i]);
        EXPECT_EQ(t, r.getter());
        EXPECT_EQ(t->Name(), r.name);
        EXPECT_EQ(t->Extensions(), r.extensions);
        EXPECT_EQ(t->MacType(), r.macType);
        EXPECT_EQ(t->MacCreator(), r.macCreator);
        EXPECT_TRUE(t->Imported());
        EXPECT_EQ(t->ConformsTo(), "");
        // Only quicktimeType carries a MIME type and a UTI; the others leave both empty, even
        // where the name reads like one, as image/jpeg does.
        EXPECT_EQ(t->MimeType(), r.getter == ft::quicktimeType ? "video/quicktime" : "");
        EXPECT_EQ(t->UTI(), r.getter == ft::quicktimeType ? "com.apple.quicktime-movie" : "");
        EXPECT_TRUE(t->registered());
        EXPECT_TRUE(fw::fileTypeRegistry().find(r.name).has_value());
    }
}

TEST(FileTypes, TheDumpFilterNamesTheEightTypesInOrder) {
    ft::initialize();
    using namespace ft;
    // Operand order becomes text order, with a semicolon between names and none at the end. Each
    // part is the type's name, so jpegType gives image/jpeg and not jpg.
    const std::string filter = jpegType() + pngType() + pictType() + gifType() + tiffType() +
                               aiffType() + midiType() + wavType();
    EXPECT_EQ(filter, "image/jpeg;image/png;image/pict;image/gif;image/tiff;audio/aiff;audio/midi;audio/wav");
}

}  // namespace
