/*
 * Feeds WavReader files built in memory with WavBytes and checks the decoded samples, the handling
 * of odd or damaged chunks, and the reason given for each refusal. Most tests go through Read with
 * bytes; only the last uses ReadFile and a path. Results are tested for success before their value
 * is used.
 */
#include "engine/audio/WavReader.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/engine/audio/WavBytes.h"

namespace {

using engine::WavReader;

struct DecodeCase {
    const char* name;
    uint16_t code;
    uint16_t bits;
    std::vector<uint8_t> data;  // two samples
    float first;
    float second;
};

// Copies the floats as they lie in memory, which matches the file format on little-endian
// machines.
std::vector<uint8_t> FloatBytes(float a, float b) {
    std::vector<uint8_t> out(8);
    std::memcpy(out.data(), &a, 4);
    std::memcpy(out.data() + 4, &b, 4);
    return out;
}

TEST(WavReader, DecodesEverySupportedSampleFormat) {
    // Multi-byte samples are little-endian and scaled by their negative limit: 0x4000 is 16384,
    // and 16384 / 32768 = 0.5. The 8-bit samples are unsigned around 128, so 0xC0 gives (192 -
    // 128) / 128 = 0.5.
    const DecodeCase cases[] = {
        {"8-bit", 1, 8, {0x00, 0xC0}, -1.0f, 0.5f},
        {"16-bit", 1, 16, {0x00, 0x80, 0x00, 0x40}, -1.0f, 0.5f},
        {"24-bit", 1, 24, {0x00, 0x00, 0x80, 0x00, 0x00, 0x40}, -1.0f, 0.5f},
        {"32-bit", 1, 32, {0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x40}, -1.0f, 0.5f},
        {"float", 3, 32, FloatBytes(-0.25f, 7.0f), -0.25f, 1.0f},  // out of range clamps
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto pcm = WavReader::Read(WavBytes().Format(c.code, 1, 11025, c.bits).Chunk("data", c.data).Bytes());
        ASSERT_TRUE(pcm) << pcm.Error();
        EXPECT_EQ(pcm.Value().sampleRate, 11025);
        ASSERT_EQ(pcm.Value().samples.size(), 2u);
        EXPECT_FLOAT_EQ(pcm.Value().samples[0], c.first);
        EXPECT_FLOAT_EQ(pcm.Value().samples[1], c.second);
    }
}

TEST(WavReader, SkipsUnknownChunksAndKeepsChannelsInterleaved) {
    auto bytes = WavBytes()
                     .Chunk("LIST", {1, 2, 3})  // odd size: padded
                     .Format(1, 2, 8000, 16)
                     .Chunk("data", {0x00, 0x40, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x00})
                     .Bytes();
    auto pcm = WavReader::Read(bytes);
    ASSERT_TRUE(pcm) << pcm.Error();
    EXPECT_EQ(pcm.Value().channels, 2);
    EXPECT_EQ(pcm.Value().Frames(), 2u);
    // Index 1 is the second channel of the first frame: 0xC000 is -16384, which gives -0.5. Eight
    // bytes at four per frame make the two frames.
    EXPECT_FLOAT_EQ(pcm.Value().samples[1], -0.5f);
    EXPECT_DOUBLE_EQ(pcm.Value().Seconds(), 2.0 / 8000.0);
}

TEST(WavReader, ADataChunkThatOverstatesItsSizeIsReadAsFarAsTheFileGoes) {
    // The chunk claims 1000 bytes but holds five, so the reader has to stop at the end of the
    // input.
    auto pcm =
        WavReader::Read(WavBytes().Format(1, 1, 8000, 16).Chunk("data", {0, 0, 0, 0, 0}, 1000).Bytes());
    ASSERT_TRUE(pcm) << pcm.Error();
    EXPECT_EQ(pcm.Value().Frames(), 3u);  // five bytes and a pad byte: three whole samples
}

TEST(WavReader, RefusesWhatItCannotReadWithAReason) {
    // One 16-bit sample of silence, enough for the reader to fail on the fault under test and not
    // on missing data.
    const std::vector<uint8_t> sample{0, 0};
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"text", {'h', 'e', 'l', 'l', 'o'}, "not a RIFF/WAVE file"},
        {"no format", WavBytes().Chunk("data", sample).Bytes(), "before the format chunk"},
        {"no data", WavBytes().Format(1, 1, 8000, 16).Bytes(), "no data chunk"},
        {"compressed", WavBytes().Format(2, 1, 8000, 4).Chunk("data", sample).Bytes(), "format code 2"},
        {"no channels", WavBytes().Format(1, 0, 8000, 16).Chunk("data", sample).Bytes(), "0 channels"},
        {"12-bit", WavBytes().Format(1, 1, 8000, 12).Chunk("data", sample).Bytes(), "12-bit"},
        {"64-bit float", WavBytes().Format(3, 1, 8000, 64).Chunk("data", sample).Bytes(), "64-bit"},
        {"zero rate", WavBytes().Format(1, 1, 0, 16).Chunk("data", sample).Bytes(), "sample rate 0"},
        {"cut format", WavBytes().Chunk("fmt ", {1, 0, 1, 0}, 16).Bytes(), "past the end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto pcm = WavReader::Read(c.bytes);
        ASSERT_FALSE(pcm);
        EXPECT_NE(pcm.Error().find(c.reason), std::string::npos) << pcm.Error();
    }
}

// Under the address sanitizer this also shows that no prefix makes the reader look past its input.
TEST(WavReader, EveryPrefixOfAFileIsReadOrRefused) {
    // Stereo at 24 bits takes 6 bytes a frame, so the 30 data bytes are five whole frames and many
    // of the cuts fall inside one.
    const auto bytes = WavBytes()
                           .Chunk("LIST", {9})
                           .Format(1, 2, 8000, 24)
                           .Chunk("data", std::vector<uint8_t>(30, 7))
                           .Bytes();
    // Runs from the empty input to the complete file. A cut may be accepted or refused, but
    // accepted samples must come in pairs for the two channels and a refusal must give a reason.
    for (size_t length = 0; length <= bytes.size(); ++length) {
        auto pcm = WavReader::Read(std::span(bytes.data(), length));
        if (pcm)
            EXPECT_EQ(pcm.Value().samples.size() % 2, 0u) << length;
        else
            EXPECT_FALSE(pcm.Error().empty()) << length;
    }
}

TEST(WavReader, AMissingFileNamesTheFile) {
    auto pcm =
        WavReader::ReadFile(std::filesystem::path(UPRIGHT_SOURCE_DIR) / "tests/fixtures/audio/none.wav");
    ASSERT_FALSE(pcm);
    EXPECT_NE(pcm.Error().find("none.wav"), std::string::npos) << pcm.Error();
}

}  // namespace
