/*
 * Turns a fixed table into shared file-type objects, each reachable both through its own accessor
 * and through a list in table order. initialize() has to run before the accessors are used: until
 * then they return empty pointers and all() an empty list.
 */
#include "tools/file_types.h"

namespace kestrin::FileTypes {
namespace {

// Doubles as the mark that the set is built: once it holds an entry, initialize() returns at once.
std::vector<TypePtr> pAllFileTypes;

TypePtr pText, pacceptall, pjpegType, ppngType, ppictType, pgifType, ptiffType, paiffType,
    pmidiType, pmpeg3Type, pwavType, pquicktimeType, pmpeg4Type, pAny;

struct Row {
    // The address of one of the variables above, so the loop can fill it.
    TypePtr* slot;
    const char* name;
    const char* extensions;
    const char* macType;
    const char* macCreator;
    const char* mimeType;
    // Null skips SetUTI, while an empty string in the other columns is still passed to its setter.
    const char* uti;  // set only where given
};

}  // namespace

void initialize() {
    if (!pAllFileTypes.empty()) return;  // built once per run
    // A new type needs a variable, a row here and an accessor; its row decides its place in all().
    const Row rows[] = {
        {&pText, "text", "", "TEXT", "R*ch", "", nullptr},
        {&pacceptall, "accept/all", "", "????", "????", "", nullptr},
        {&pjpegType, "image/jpeg", "jpg", "JPEG", "MCCL", "", nullptr},
        {&ppngType, "image/png", "png", "PNG", "", "", nullptr},
        {&ppictType, "image/pict", "pict", "PICT", "", "", nullptr},
        {&pgifType, "image/gif", "gif", "GIF", "", "", nullptr},
        {&ptiffType, "image/tiff", "tiff", "TIFF", "", "", nullptr},
        {&paiffType, "audio/aiff", "aiff", "AIFF", "", "", nullptr},
        {&pmidiType, "audio/midi", "mid", "MIDI", "", "", nullptr},
        {&pmpeg3Type, "video/mp3", "mp3", "MPEG-3", "", "", nullptr},
        {&pwavType, "audio/wav", "wav", "WAVE", "", "", nullptr},
        {&pquicktimeType, "video/quicktime", "mov", "MooV", "", "video/quicktime",
         "com.apple.quicktime-movie"},
        {&pmpeg4Type, "video/mp4", "mp4", "MPEG-4", "", "", nullptr},
        {&pAny, "Any", ".any", "????", "", "", nullptr},
    };
    for (const Row& r : rows) {
        // Slot and list share this one object, so values set after the slot is filled show through
        // both.
        auto t = std::make_shared<fw::FileType>();
        *r.slot = t;
        t->SetName(r.name);
        t->SetExtensions(r.extensions);
        t->SetMacType(r.macType);
        t->SetMacCreator(r.macCreator);
        t->SetMimeType(r.mimeType);
        t->SetImported(true);
        t->SetConformsTo("");
        if (r.uti) t->SetUTI(r.uti);
        pAllFileTypes.push_back(t);
        // Called for its effect alone, and last, so that it sees every value set.
        fw::toText(*r.slot);  // registers the finished type
    }
}

TypePtr Text() { return pText; }
TypePtr acceptall() { return pacceptall; }
TypePtr jpegType() { return pjpegType; }
TypePtr pngType() { return ppngType; }
TypePtr pictType() { return ppictType; }
TypePtr gifType() { return pgifType; }
TypePtr tiffType() { return ptiffType; }
TypePtr aiffType() { return paiffType; }
TypePtr midiType() { return pmidiType; }
TypePtr mpeg3Type() { return pmpeg3Type; }
TypePtr wavType() { return pwavType; }
TypePtr quicktimeType() { return pquicktimeType; }
TypePtr mpeg4Type() { return pmpeg4Type; }
TypePtr Any() { return pAny; }

// A reference to the list itself, so one taken before initialize() sees the types afterwards.
const std::vector<TypePtr>& all() { return pAllFileTypes; }

}  // namespace kestrin::FileTypes
