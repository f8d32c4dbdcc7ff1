#include "framework/services/sound.h"

#include "framework/services/seams.h"

#include <sndfile.h>

#include <filesystem>

namespace fw {

void Sound::Play() const { services().soundOutput().play(*this); }

void FakeSoundOutput::play(const Sound& sound) { played_.push_back(sound.name()); }

SoundPtr openSound(const std::string& path) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return nullptr;
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) return nullptr;
    SoundPtr sound;
    if (info.channels > 0 && info.samplerate > 0 && info.frames >= 0) {
        std::vector<int16_t> samples(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
        const sf_count_t read = samples.empty() ? 0 : sf_readf_short(file, samples.data(), info.frames);
        // A file cut short keeps what could be decoded.
        samples.resize(static_cast<size_t>(read) * static_cast<size_t>(info.channels));
        sound = std::make_shared<Sound>(std::filesystem::path(path).stem().string(), info.samplerate,
                                        info.channels, std::move(samples));
    }
    sf_close(file);
    return sound;
}

}  // namespace fw
