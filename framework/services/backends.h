#pragma once
// The sound and speech back-ends live in modules of their own (framework/backends), loaded
// the first time a click or a text needs them, so that the program starts without Qt
// Multimedia, Qt TextToSpeech and what they bring. Each module makes one object through a C
// entry point that hands back these interfaces.

#include "framework/services/seams.h"

#include <functional>
#include <memory>
#include <string>

namespace fw {

// Plays the clicks; made and used on the UI thread.
class AudioBackend : public SoundOutput {
public:
    // Clicks still sounding.
    virtual int active() const = 0;
};

// A speech engine: made, used and destroyed on one thread of its own, since making one may
// take seconds (the desktop's speech service is started on demand). It reports its state
// through the function it was made with, on that thread.
class SpeechEngine {
public:
    enum class State { Ready, Speaking, Paused, Error };
    using StateChanged = std::function<void(State)>;
    virtual ~SpeechEngine() = default;
    // Starts speaking; false when it could not start.
    virtual bool say(const std::string& text) = 0;
};

using SpeechEngineMaker = std::function<std::unique_ptr<SpeechEngine>(SpeechEngine::StateChanged)>;

// The entry points of the modules.
extern "C" {
using MakeAudioBackendFn = AudioBackend* (*)();
using MakeSpeechEngineFn = SpeechEngine* (*)(SpeechEngine::StateChanged* onState);
}
inline constexpr const char* kSoundModule = "kestrin-sound";
inline constexpr const char* kSpeechModule = "kestrin-speech";

// The entry point symbol of a back-end module, loading the module; nullptr when the module
// or its symbol is missing. Safe on any thread; the module stays loaded.
void* backendEntry(const char* module, const char* symbol);

// The speech engine the program uses: the speech module's, or none.
std::unique_ptr<SpeechEngine> makeModuleSpeechEngine(SpeechEngine::StateChanged onState);

}  // namespace fw
