/*
 * Reads WAV bytes into interleaved float samples. It walks the RIFF chunks in file order,
 * remembers the format chunk, skips chunks it does not know and decodes the first data chunk it
 * meets, so the format must come first. Reading from disk only loads the bytes, hands them to the
 * same parser and puts the file name in front of its errors.
 */
#include "engine/audio/WavReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

using Result = LoadResult<PcmBuffer>;

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxChannels = 8;

// Assembles the bytes by hand because WAV is little-endian; the result does not depend on the
// host's byte order or on alignment.
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

struct Format {
    uint16_t code = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

// Returns the problem, or nothing when the format is usable. Decode relies on what is accepted
// here: at least one channel, whole-byte samples, and float only at 32 bits.
std::optional<std::string> ReadFormat(std::span<const uint8_t> chunk, Format& out) {
    if (chunk.size() < 16)
        return "the format chunk is shorter than 16 bytes";
    out.code = U16(&chunk[0]);
    out.channels = U16(&chunk[2]);
    // Capped before the conversion so that a huge value cannot turn negative as an int; the range
    // check below still refuses it.
    out.sampleRate = static_cast<int>(std::min<uint32_t>(U32(&chunk[4]), 1u << 30));
    out.bits = U16(&chunk[14]);
    // The extensible header carries the real format code at the start of its sub-format GUID.
    if (out.code == kFormatExtensible) {
        if (chunk.size() < 26)
            return "the extensible format chunk is cut short";
        out.code = U16(&chunk[24]);
    }
    if (out.code != kFormatPcm && out.code != kFormatFloat)
        return "format code " + std::to_string(out.code) + " is not supported (only PCM and float)";
    if (out.channels < 1 || out.channels > kMaxChannels)
        return std::to_string(out.channels) + " channels are not supported (1 to 8)";
    if (out.sampleRate < 1000 || out.sampleRate > 192000)
        return "sample rate " + std::to_string(out.sampleRate) + " Hz is not supported";
    const bool pcmBits = out.bits == 8 || out.bits == 16 || out.bits == 24 || out.bits == 32;
    if ((out.code == kFormatPcm && !pcmBits) || (out.code == kFormatFloat && out.bits != 32))
        return std::to_string(out.bits) + "-bit samples are not supported for this format";
    return std::nullopt;
}

// The first three widths can only be PCM, as float is accepted at 32 bits alone; only 32 bits need
// the format code to tell them apart.
float Decode(const uint8_t* p, const Format& format) {
    switch (format.bits) {
        case 8:
            // 8-bit WAV samples are unsigned with silence at 128: 0 gives -1 and 255 gives about
            // 0.992.
            return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
        case 16:
            return static_cast<float>(static_cast<int16_t>(U16(p))) / 32768.0f;
        case 24: {
            // Extends the sign by hand: 0xFFFFFF is 16777215, and less 16777216 that is -1.
            int32_t value = p[0] | (p[1] << 8) | (p[2] << 16);
            if (value & 0x800000)
                value -= 0x1000000;
            return static_cast<float>(value) / 8388608.0f;
        }
        default:
            break;
    }
    if (format.code == kFormatFloat) {
        float value = 0.0f;
        const uint32_t bits = U32(p);
        std::memcpy(&value, &bits, sizeof value);
        // A NaN or infinite sample becomes silence and louder ones are clipped, which keeps the
        // buffer within [-1, 1].
        return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    }
    return static_cast<float>(static_cast<int32_t>(U32(p))) / 2147483648.0f;
}

Result Decode(std::span<const uint8_t> data, const Format& format) {
    const size_t sampleBytes = static_cast<size_t>(format.bits / 8);
    const size_t frameBytes = sampleBytes * static_cast<size_t>(format.channels);
    PcmBuffer out;
    out.sampleRate = format.sampleRate;
    out.channels = format.channels;
    // The division drops an incomplete last frame: 1001 bytes of 16-bit stereo give 250 frames,
    // and the odd byte is ignored.
    const size_t frames = data.size() / frameBytes;
    out.samples.resize(frames * static_cast<size_t>(format.channels));
    for (size_t i = 0; i < out.samples.size(); ++i)
        out.samples[i] = Decode(&data[i * sampleBytes], format);
    return Result::Success(std::move(out));
}

}  // namespace

Result WavReader::Read(std::span<const uint8_t> bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return Result::Failure("not a RIFF/WAVE file");
    std::optional<Format> format;
    // The loop needs a full 8-byte chunk header, so fewer trailing bytes end the walk without an
    // error.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint8_t* header = bytes.data() + at;
        const size_t size = U32(header + 4);
        const size_t body = at + 8;
        // Compares with the bytes that remain instead of adding size to body, so a huge size
        // cannot overflow.
        if (size > bytes.size() - body) {
            // A data chunk whose size overstates the file is read as far as the file goes; any other
            // cut-short chunk makes the file unreadable.
            if (std::memcmp(header, "data", 4) != 0 || !format)
                return Result::Failure("a chunk runs past the end of the file");
        }
        std::span<const uint8_t> chunk = bytes.subspan(body, std::min(size, bytes.size() - body));
        if (std::memcmp(header, "fmt ", 4) == 0) {
            Format read;
            if (auto problem = ReadFormat(chunk, read))
                return Result::Failure(*problem);
            format = read;
        } else if (std::memcmp(header, "data", 4) == 0) {
            if (!format)
                return Result::Failure("the data chunk comes before the format chunk");
            return Decode(chunk, *format);
        }
        // Chunks start at even offsets; one of odd size is followed by a padding byte that its
        // size does not count.
        at = body + chunk.size() + (chunk.size() & 1u);
    }
    return Result::Failure(format ? "no data chunk" : "no format chunk");
}

Result WavReader::ReadFile(const std::filesystem::path& path) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
        return Result::Failure("cannot read " + path.filename().string() + ": " + error.message());
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size > kMaxFileBytes)
        return Result::Failure(path.filename().string() + " is larger than 64 MB");
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // Also fails when the file did not open or holds fewer bytes than its reported size. An empty
    // file gets past this and is refused by Read.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return Result::Failure("cannot read " + path.filename().string());
    Result result = Read(bytes);
    if (!result)
        return Result::Failure(path.filename().string() + ": " + result.Error());
    return result;
}

}  // namespace engine
