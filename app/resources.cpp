/*
 * Hands out the program's pictures and click sounds through getters that load on first use and
 * share one cached handle per file. Pictures and sounds differ after a failed load: a null picture
 * is tried again at the next call, a null sound is kept.
 */
#include "app/resources.h"

#include "framework/services/resource_folder.h"

namespace kestrin {
namespace {

// A picture getter keeps trying until the file opens once; then it keeps that object.
fw::PicturePtr cachedPicture(fw::PicturePtr& cache, const char* file) {
    if (!cache) cache = fw::openPicture(file);
    return cache;
}

// A sound getter tries its file once per run.
fw::SoundPtr cachedSound(fw::SoundPtr& cache, bool& loaded, const char* file) {
    if (!loaded) {
        // Set before the file is opened, so even an attempt that throws is not repeated.
        loaded = true;
        cache = fw::openSound(fw::resourcesFolder() + file);
    }
    return cache;
}

}  // namespace

// The name serves as both function and file: ButtonR gives ButtonR() and "ButtonR.png", so
// renaming one means renaming the other. Each expansion has its own static cache.
#define KESTRIN_PICTURE(name)                              \
    fw::PicturePtr name() {                                \
        static fw::PicturePtr pic;                         \
        return cachedPicture(pic, #name ".png");           \
    }

KESTRIN_PICTURE(Back)
KESTRIN_PICTURE(ButtonR)
KESTRIN_PICTURE(ButtonRI)
KESTRIN_PICTURE(ButtonRP)
KESTRIN_PICTURE(ButtonY)
KESTRIN_PICTURE(ButtonYI)
KESTRIN_PICTURE(ButtonYP)
KESTRIN_PICTURE(ButtonG)
KESTRIN_PICTURE(Speaker0)
KESTRIN_PICTURE(Speaker1)
KESTRIN_PICTURE(Speaker01)
KESTRIN_PICTURE(Speaker11)
KESTRIN_PICTURE(First)
KESTRIN_PICTURE(Second)
KESTRIN_PICTURE(note)
KESTRIN_PICTURE(Ruler0)
KESTRIN_PICTURE(Ruler1)
KESTRIN_PICTURE(Translate)

#undef KESTRIN_PICTURE

fw::SoundPtr Ent() {
    static fw::SoundPtr permaSound;
    static bool loaded = false;
    return cachedSound(permaSound, loaded, "Ent.aiff");
}

fw::SoundPtr Num() {
    static fw::SoundPtr permaSound;
    static bool loaded = false;
    return cachedSound(permaSound, loaded, "Num.aiff");
}

void playClick(const fw::SoundPtr& sound) {
    // A null handle is skipped, so a key press without its sound stays silent.
    if (sound) sound->Play();
}

}  // namespace kestrin
