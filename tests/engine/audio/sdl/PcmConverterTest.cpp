/*
 * Converts float buffers of various rates and channel counts to one device format and checks the
 * length, the reuse and the refusals. The converter keeps a result for as long as the source
 * buffer lives, while a caller's own pointer to a result outlasts that.
 */
#include "engine/audio/sdl/PcmConverter.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using engine::PcmBuffer;

const engine::DeviceFormat kStereo16{44100, AUDIO_S16SYS, 2, 4};

// Filled with a constant, since only sizes are checked. The sample count is frames times channels;
// zero seconds gives an empty buffer.
std::shared_ptr<const PcmBuffer> Buffer(int rate, int channels, double seconds) {
    const auto samples = static_cast<size_t>(seconds * rate) * static_cast<size_t>(channels);
    return std::make_shared<const PcmBuffer>(PcmBuffer{rate, channels, std::vector<float>(samples, 0.25f)});
}

TEST(PcmConverter, ConvertsAnyLayoutToTheDeviceFormatKeepingItsLength) {
    const struct { int rate, channels; } cases[] = {{22050, 1}, {48000, 2}, {8000, 1}, {44100, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " channels");
        engine::PcmConverter converter(kStereo16);
        std::string error;
        auto converted = converter.Convert(Buffer(c.rate, c.channels, 0.5), error);
        ASSERT_NE(converted, nullptr) << error;
        // Half a second is 22050 frames at the device's 44100 whatever the source rate. The 30
        // frames of slack are under a millisecond.
        EXPECT_NEAR(static_cast<double>(converted->frames), 22050.0, 30.0);
        EXPECT_EQ(converted->bytes.size(), converted->frames * 4);
    }
}

TEST(PcmConverter, ConvertsABufferOnceWhileItLivesAndDropsItAfter) {
    engine::PcmConverter converter(kStereo16);
    std::string error;
    auto clip = Buffer(22050, 1, 0.1);
    auto first = converter.Convert(clip, error);
    // Compares pointers: the second call hands back the same object instead of converting again.
    EXPECT_EQ(converter.Convert(clip, error), first);
    EXPECT_EQ(converter.Kept(), 1u);

    // Releases the test's only reference to the source, which makes the kept conversion stale.
    clip.reset();
    // A new buffer may take the freed one's address: it is converted for what it holds.
    auto longer = Buffer(22050, 1, 0.2);
    auto second = converter.Convert(longer, error);
    ASSERT_NE(second, nullptr) << error;
    EXPECT_NEAR(static_cast<double>(second->frames), 8820.0, 30.0);
    // Still one: the entry for the dead buffer went as the new one came.
    EXPECT_EQ(converter.Kept(), 1u);
    EXPECT_NEAR(static_cast<double>(first->frames), 4410.0, 30.0);  // still whole for a voice playing it
}

TEST(PcmConverter, RefusesBuffersThatCannotBePlayed) {
    engine::PcmConverter converter(kStereo16);
    // Too many channels, no samples, and a rate of zero, each refused with a message of its own.
    for (auto pcm : {Buffer(22050, 12, 0.1), Buffer(22050, 1, 0.0), Buffer(0, 1, 0.0)}) {
        std::string error;
        EXPECT_EQ(converter.Convert(pcm, error), nullptr);
        EXPECT_NE(error.find("cannot be played"), std::string::npos) << error;
    }
    EXPECT_EQ(converter.Kept(), 0u);
}

}  // namespace
