/*
 * Decodes AIFF click files into 16-bit samples held in memory, and hands finished sounds to the
 * sound output. openSound checks the path and size, reads the whole file into a string and gives
 * it to AiffReader, which walks the chunks, notes the format and where the sample bytes lie, and
 * converts them only once the walk is over. A file that is refused at any step gives a null
 * SoundPtr, while one cut short still yields the frames it holds. Playing needs no file: Play
 * passes the sound to whatever output services() supplies.
 */
#include "framework/services/sound.h"

#include "framework/services/seams.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace fw {

void Sound::Play() const { services().soundOutput().play(*this); }

// Makes no noise: it only appends the name, so repeated plays show up as repeated entries in call
// order.
void FakeSoundOutput::play(const Sound& sound) { played_.push_back(sound.name()); }

namespace {

// An AIFF or AIFF-C file of integer PCM, read by hand: the clicks need nothing more, and no
// decoding library has to be loaded for them.
class AiffReader {
public:
    explicit AiffReader(std::string bytes) : bytes_(std::move(bytes)) {}

    SoundPtr read(const std::string& name) {
        if (!has(0, 12) || !id(0, "FORM")) return nullptr;
        const bool compressed = id(8, "AIFC");
        if (!compressed && !id(8, "AIFF")) return nullptr;
        // The FORM size counts from byte 8. The smaller of it and the real length bounds the walk,
        // so an overstated size cannot lead past the bytes read.
        const std::size_t end = std::min(bytes_.size(), std::size_t{8} + u32(4));
        std::optional<Format> format;
        std::size_t dataAt = 0, dataBytes = 0;
        bool haveData = false;
        // Room for the 8-byte chunk header also means body <= end, which keeps end - body from
        // wrapping around below.
        for (std::size_t at = 12; at + 8 <= end;) {
            const std::size_t size = u32(at + 4);
            const std::size_t body = at + 8;
            const std::size_t available = std::min<std::size_t>(size, end - body);
            if (id(at, "COMM")) {
                format = comm(body, available, compressed);
                if (!format) return nullptr;
            } else if (id(at, "SSND") && available >= 8) {
                // The samples follow two 4-byte fields, the first being the offset to skip. With
                // available 108 and offset 4, dataAt is body + 12 and dataBytes 96.
                const std::size_t offset = u32(body);
                dataAt = body + 8 + std::min<std::size_t>(offset, available - 8);
                dataBytes = available - 8 - std::min<std::size_t>(offset, available - 8);
                haveData = true;
            }
            if (size > end - body) break;  // the last chunk, cut short
            // Chunks start at even positions and the pad byte is not counted in size: a body of 5
            // bytes moves on by 6.
            at = body + size + (size & 1);
        }
        // Checked after the walk because SSND may come before COMM.
        if (!format) return nullptr;
        // Never zero, as comm refuses fewer than one channel or one bit; the division below relies
        // on it.
        const std::size_t frameBytes = static_cast<std::size_t>(format->channels) * format->bytesPerSample;
        // A file cut short keeps what could be decoded.
        const std::size_t frames = haveData ? std::min<std::size_t>(format->frames, dataBytes / frameBytes) : 0;
        std::vector<int16_t> samples(frames * static_cast<std::size_t>(format->channels));
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = sample(dataAt + i * format->bytesPerSample, *format);
        return std::make_shared<Sound>(name, format->rate, format->channels, std::move(samples));
    }

private:
    struct Format {
        int channels;
        std::uint32_t frames;
        int bits;
        // Samples fill whole bytes, 1 to 4 of them: 12 bits take 2.
        std::size_t bytesPerSample;
        int rate;
        bool littleEndian;
    };

    // Subtracts instead of adding at + n, which could wrap around.
    bool has(std::size_t at, std::size_t n) const { return at <= bytes_.size() && n <= bytes_.size() - at; }
    bool id(std::size_t at, const char* four) const { return has(at, 4) && std::memcmp(&bytes_[at], four, 4) == 0; }
    // Does no range check, nor does u16; callers establish the range with has first.
    unsigned byte(std::size_t at) const { return static_cast<unsigned char>(bytes_[at]); }
    std::uint32_t u32(std::size_t at) const {
        return has(at, 4) ? (std::uint32_t{byte(at)} << 24) | (byte(at + 1) << 16) | (byte(at + 2) << 8) | byte(at + 3) : 0;
    }
    unsigned u16(std::size_t at) const { return (byte(at) << 8) | byte(at + 1); }

    std::optional<Format> comm(std::size_t at, std::size_t size, bool compressed) const {
        if (size < 18 || !has(at, 18)) return std::nullopt;
        Format f{};
        f.channels = static_cast<int>(u16(at));
        f.frames = u32(at + 2);
        f.bits = static_cast<int>(u16(at + 6));
        // The rate is an 80-bit IEEE extended number: sign and exponent, then 64 bits of mantissa.
        const int exponent = static_cast<int>(u16(at + 8) & 0x7FFF) - 16383 - 63;
        std::uint64_t mantissa = 0;
        for (int i = 0; i < 8; ++i) mantissa = (mantissa << 8) | byte(at + 10 + static_cast<std::size_t>(i));
        // For 44100 the mantissa is 0xAC44 shifted left by 48 and exponent is -48, which gives
        // 44100 back. A negative rate becomes 0 and fails the range test below.
        const double rate = (u16(at + 8) & 0x8000) ? 0.0 : std::ldexp(static_cast<double>(mantissa), exponent);
        if (f.channels < 1 || f.channels > 64 || f.bits < 1 || f.bits > 32 || !(rate >= 1 && rate <= 1e7))
            return std::nullopt;
        f.rate = static_cast<int>(std::lround(rate));
        f.bytesPerSample = static_cast<std::size_t>((f.bits + 7) / 8);
        if (compressed) {
            // AIFF-C adds a four-character compression type after the 18 common bytes.
            if (size < 22) return std::nullopt;
            if (id(at + 18, "sowt")) f.littleEndian = true;
            else if (!id(at + 18, "NONE") && !id(at + 18, "twos")) return std::nullopt;  // not plain PCM
        }
        return f;
    }

    // The sample's top 16 bits.
    int16_t sample(std::size_t at, const Format& f) const {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < f.bytesPerSample; ++i) {
            // Takes the most significant byte first in either byte order.
            const std::size_t k = f.littleEndian ? f.bytesPerSample - 1 - i : i;
            v = (v << 8) | byte(at + k);
        }
        const int shift = static_cast<int>(f.bytesPerSample * 8) - 16;
        // Moves the sample's sign bit to bit 31 and back, so the right shift extends it: 24-bit
        // 0xFFFF00 becomes -256, and the next line makes that -1.
        const std::int32_t wide = static_cast<std::int32_t>(v << (32 - f.bytesPerSample * 8)) >> (32 - f.bytesPerSample * 8);
        // One-byte samples have shift -8 and are scaled up by 256, so -128 becomes -32768.
        return static_cast<int16_t>(shift >= 0 ? wide >> shift : wide * (1 << -shift));
    }

    std::string bytes_;
};

}  // namespace

SoundPtr openSound(const std::string& path) {
    constexpr std::uintmax_t kLargest = 64u << 20;  // far beyond any click
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return nullptr;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // Tested before reading, since the whole file goes into memory.
    if (ec || size > kLargest) return nullptr;
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return AiffReader(std::move(bytes)).read(std::filesystem::path(path).stem().string());
}

}  // namespace fw
