#pragma once
// The program's pictures and click sounds. Each getter opens its file on first use and then
// hands out the same object on every call: a picture that failed to open is tried again on the
// next call, a sound is tried once per run.

#include "framework/services/picture.h"
#include "framework/services/sound.h"

namespace kestrin {

fw::PicturePtr Back();
fw::PicturePtr ButtonR();
fw::PicturePtr ButtonRI();
fw::PicturePtr ButtonRP();
fw::PicturePtr ButtonY();
fw::PicturePtr ButtonYI();
fw::PicturePtr ButtonYP();
fw::PicturePtr ButtonG();
fw::PicturePtr Speaker0();
fw::PicturePtr Speaker1();
fw::PicturePtr Speaker01();
fw::PicturePtr Speaker11();
fw::PicturePtr First();
fw::PicturePtr Second();
fw::PicturePtr note();
fw::PicturePtr Ruler0();
fw::PicturePtr Ruler1();
fw::PicturePtr Translate();

fw::SoundPtr Ent();
fw::SoundPtr Num();

// Plays a click when the sound could be had; a missing one is skipped.
void playClick(const fw::SoundPtr& sound);

}  // namespace kestrin
