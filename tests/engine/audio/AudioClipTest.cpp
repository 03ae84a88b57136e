#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include "engine/assets/Harness.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RegisterAudioTypes.h"
#include "engine/core/MemoryLogSink.h"

namespace {

using engine::AudioClip;

class ClipContent : public ::testing::Test {
  protected:
    ClipContent() { engine::RegisterAudioTypes(harness.Registry()); }

    std::shared_ptr<const engine::PcmBuffer> Prepare(const std::string& key) {
        auto clip = harness.Cache().Load<AudioClip>(key);
        EXPECT_TRUE(clip) << clip.Error();
        if (!clip)
            return nullptr;
        return harness.GetWorld().Service<engine::AudioSystem>().Prepare(*clip.Value());
    }

    engine::MemoryLogSink log;
    engine::Harness harness{UPRIGHT_SOURCE_DIR "/tests/fixtures/audio"};
};

TEST_F(ClipContent, DescriptionsBecomeSound) {
    const struct {
        const char* key;
        int sampleRate;
        double seconds;
    } cases[] = {
        {"clips/tone", 8000, 0.25},
        {"clips/melody", 8000, 2.0},
        {"clips/wav", 8000, 0.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto pcm = Prepare(c.key);
        ASSERT_NE(pcm, nullptr);
        EXPECT_EQ(pcm->sampleRate, c.sampleRate);
        EXPECT_DOUBLE_EQ(pcm->Seconds(), c.seconds);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(ClipContent, AClipThatCannotBeMadeSaysWhyOnceAndPlaysAsSilence) {
    const struct {
        const char* key;
        const char* reason;
    } cases[] = {
        {"clips/missing_file", "nowhere.wav"},
        {"clips/outside_root", "'..' segment"},
        {"clips/not_a_wave", "not a RIFF/WAVE file"},
        {"clips/too_long", "at most 60 s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        log.Clear();
        auto clip = harness.Cache().Load<AudioClip>(c.key);
        ASSERT_TRUE(clip) << clip.Error();
        auto& audio = harness.GetWorld().Service<engine::AudioSystem>();
        EXPECT_EQ(audio.Prepare(*clip.Value())->Seconds(), 0.0);
        EXPECT_EQ(audio.Prepare(*clip.Value())->Seconds(), 0.0);
        ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.key));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.reason)) << log.Entries().front().message;
        EXPECT_NE(clip.Value()->Problem().find(c.reason), std::string::npos);
    }
}

TEST_F(ClipContent, AFieldOfTheWrongKindRejectsTheFile) {
    auto clip = harness.Cache().Load<AudioClip>("clips/wrong_field");
    ASSERT_FALSE(clip);
    EXPECT_NE(clip.Error().find("_frequency"), std::string::npos) << clip.Error();
}

TEST(AudioClip, ClipsMadeInCodeAreReadyAndNamed) {
    engine::ToneDescription recipe;
    recipe.notes = {440.0f, 660.0f};
    recipe.noteLength = 0.05;
    auto tone = AudioClip::Generate("beep", recipe);
    EXPECT_TRUE(tone->IsPrepared());
    EXPECT_EQ(tone->Name(), "beep");
    EXPECT_NEAR(tone->Prepare({})->Seconds(), 0.1, 2.0 / recipe.sampleRate);  // whole samples per note

    auto raw = AudioClip::FromPcm("raw", engine::PcmBuffer{1000, 2, std::vector<float>(500, 0.1f)});
    EXPECT_DOUBLE_EQ(raw->Prepare({})->Seconds(), 0.25);
}

}  // namespace
