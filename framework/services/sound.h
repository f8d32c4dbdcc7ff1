#pragma once
// Click sounds: a file decoded once into 16-bit PCM, kept in memory, played through the
// SoundOutput seam so a click never touches the file again.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fw {

class Sound {
public:
    Sound(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
        : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels),
          samples_(std::move(samples)) {}

    // The file's base name without extension ("Ent" for ".../Ent.aiff").
    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Interleaved samples, channels() per frame.
    const std::vector<int16_t>& samples() const { return samples_; }
    int64_t frames() const { return channels_ > 0 ? static_cast<int64_t>(samples_.size()) / channels_ : 0; }

    // Starts playing and returns at once; overlapping calls mix or are skipped, never block.
    void Play() const;

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<int16_t> samples_;
};

using SoundPtr = std::shared_ptr<Sound>;

// Decodes the sound file at path (AIFF or AIFF-C of integer PCM, as 16-bit samples); nullptr
// when the file is missing or cannot be decoded.
SoundPtr openSound(const std::string& path);

}  // namespace fw
