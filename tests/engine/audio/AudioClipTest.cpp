/*
 * Checks audio clips from description to playable samples, both clips read from content files and
 * clips made in code. Content tests register the audio types, load a clip by key through the
 * harness cache, then let the world's AudioSystem prepare it. Loading and preparing fail
 * separately: a field of the wrong kind fails the load, while a missing file or an out-of-range
 * value loads and shows up as an error and silence when prepared. The last tests cover the shipped
 * sounds and the sharing of rendered tones between worlds.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/assets/Harness.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RegisterAudioTypes.h"
#include "engine/audio/ToneSynth.h"
#include "engine/core/MemoryLogSink.h"

namespace {

using engine::AudioClip;

class ClipContent : public ::testing::Test {
  protected:
    ClipContent() { engine::RegisterAudioTypes(harness.Registry()); }

    // Loads and prepares in one step. A gtest ASSERT cannot be used in a function that returns a
    // value, so a failed load is reported by EXPECT and then left through the null return, before
    // Value() is touched.
    std::shared_ptr<const engine::PcmBuffer> Prepare(const std::string& key) {
        auto clip = harness.Cache().Load<AudioClip>(key);
        EXPECT_TRUE(clip) << clip.Error();
        if (!clip)
            return nullptr;
        return harness.GetWorld().Service<engine::AudioSystem>().Prepare(*clip.Value());
    }

    // The sink is not handed to anything; it collects messages as long as it exists. Declared
    // before the harness, it is built first and destroyed last, so it covers the harness's whole
    // life.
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
    // The sink hears all three cases, so a warning from one of them fails the test even if its
    // length is right.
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
        // Clearing here makes the count of one below belong to this clip alone.
        log.Clear();
        auto clip = harness.Cache().Load<AudioClip>(c.key);
        // The load must succeed even though the sound cannot be made: the fault is found only on
        // preparing.
        ASSERT_TRUE(clip) << clip.Error();
        auto& audio = harness.GetWorld().Service<engine::AudioSystem>();
        EXPECT_EQ(audio.Prepare(*clip.Value())->Seconds(), 0.0);
        // The second call gives the same empty buffer length without logging again, which is why
        // exactly one error is expected below.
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

// Layered clips written to a content folder of their own.
class LayeredClips : public ::testing::Test {
  protected:
    LayeredClips() {
        // The folder has to exist before the harness is given it as its root and before Write
        // opens files in it.
        std::filesystem::create_directories(root / "clips");
        harness = std::make_unique<engine::Harness>(root);
        engine::RegisterAudioTypes(harness->Registry());
    }
    ~LayeredClips() override { std::filesystem::remove_all(root); }

    engine::LoadResult<std::shared_ptr<AudioClip>> Write(const std::string& name, const std::string& fields) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement. The
        // load on the next line therefore reads a complete file.
        std::ofstream(root / "clips" / (name + ".json"))
            << R"({"version": 1, "type": "AudioClip", "fields": )" << fields << "}";
        return harness->Cache().Load<AudioClip>("clips/" + name);
    }

    // The process id keeps test runs in parallel processes out of each other's files. Tests within
    // one process use the same path one after the other, each removing it at its end. Being
    // declared before the harness, the path is also ready when the constructor needs it.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("upright_layered_clips_" + std::to_string(::getpid()));
    std::unique_ptr<engine::Harness> harness;
};

TEST_F(LayeredClips, LayersAreReadWithEveryFieldAndSoundTogether) {
    // The first layer lasts (2 + 1) beats of 0.1 s, so it ends at 0.3 s, just where the second
    // begins. The second leaves most fields out and must still load.
    auto clip = Write("chord", R"({"_sampleRate": 8000, "_layers": [
        {"_wave": "Saw", "_notes": [262, 0], "_beats": [2, 1], "_noteLength": 0.1, "_amplitude": 0.3,
         "_attack": 0.01, "_decay": 0.05, "_sustain": 0.5, "_release": 0.02, "_bend": -2,
         "_vibratoRate": 6, "_vibratoDepth": 0.2, "_lowPass": 1500, "_lowPassEnd": 600},
        {"_notes": [330], "_start": 0.3, "_noteLength": 0.2}]})");
    ASSERT_TRUE(clip) << clip.Error();
    auto pcm = harness->GetWorld().Service<engine::AudioSystem>().Prepare(*clip.Value());
    EXPECT_TRUE(clip.Value()->Problem().empty()) << clip.Value()->Problem();
    EXPECT_EQ(pcm->sampleRate, 8000);
    EXPECT_DOUBLE_EQ(pcm->Seconds(), 0.5);  // the second layer starts at 0.3 s and lasts 0.2 s
}

TEST_F(LayeredClips, ALayerThatCannotBeReadOrMadeIsNamed) {
    auto wrongKind = Write("wrong_kind", R"({"_layers": [{"_notes": [440], "_bend": "up"}]})");
    ASSERT_FALSE(wrongKind);
    EXPECT_NE(wrongKind.Error().find("_bend"), std::string::npos) << wrongKind.Error();

    engine::MemoryLogSink log;
    // The first layer is good and the second is not, so the message has to pick the right one;
    // layers are counted from 1. A sustain of 3 is a readable number, so the load passes and
    // preparing refuses it.
    auto outOfRange =
        Write("out_of_range", R"({"_layers": [{"_notes": [440]}, {"_notes": [440], "_sustain": 3}]})");
    ASSERT_TRUE(outOfRange) << outOfRange.Error();
    EXPECT_EQ(harness->GetWorld().Service<engine::AudioSystem>().Prepare(*outOfRange.Value())->Seconds(),
              0.0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "clips/out_of_range': layer 2: the sustain"));
}

TEST(ShippedClips, AreShortSoundsAndAMusicLoopThatMeetsItself) {
    engine::MemoryLogSink log;
    engine::Harness harness(UPRIGHT_SOURCE_DIR "/content");
    engine::RegisterAudioTypes(harness.Registry());
    const struct {
        const char* key;
        double shortest, longest;
    } cases[] = {
        {"audio/bottle/jump1", 0.1, 0.5},   {"audio/bottle/jump2", 0.1, 0.5},
        {"audio/bottle/die", 0.2, 1.0},     {"audio/bottle/win", 0.4, 1.5},
        {"audio/click", 0.02, 0.1},         {"audio/click_faile", 0.1, 0.4},
        {"audio/click_setting", 0.03, 0.2}, {"audio/buy_successed", 0.2, 0.8},
        {"audio/music", 8.0, 16.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto clip = harness.Cache().Load<AudioClip>(c.key);
        ASSERT_TRUE(clip) << clip.Error();
        auto pcm = harness.GetWorld().Service<engine::AudioSystem>().Prepare(*clip.Value());
        EXPECT_GE(pcm->Seconds(), c.shortest);
        EXPECT_LE(pcm->Seconds(), c.longest);
        // The largest distance from zero on either side, which is why the absolute value is taken.
        float peak = 0.0f;
        for (float sample : pcm->samples)
            peak = std::max(peak, std::abs(sample));
        EXPECT_GT(peak, 0.25f);  // plainly heard
        EXPECT_LT(peak, 0.95f);  // and never clipped
        // Silence at both ends: no click when a sound starts or is cut, none where the music loops.
        EXPECT_LT(std::abs(pcm->samples.front()) + std::abs(pcm->samples.back()), 1e-3f);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0u);
}

TEST(AudioClip, ClipsMadeInCodeAreReadyAndNamed) {
    engine::ToneDescription recipe;
    recipe.notes = {440.0f, 660.0f};
    recipe.noteLength = 0.05;
    auto tone = AudioClip::Generate("beep", recipe);
    EXPECT_TRUE(tone->IsPrepared());
    EXPECT_EQ(tone->Name(), "beep");
    // Two notes of 0.05 s make 0.1 s. Each note may be off by up to a sample through rounding,
    // hence a tolerance of two samples.
    EXPECT_NEAR(tone->Prepare({})->Seconds(), 0.1, 2.0 / recipe.sampleRate);  // whole samples per note

    // 500 values over 2 channels are 250 frames, and at 1000 frames a second they last 0.25 s.
    auto raw = AudioClip::FromPcm("raw", engine::PcmBuffer{1000, 2, std::vector<float>(500, 0.1f)});
    EXPECT_DOUBLE_EQ(raw->Prepare({})->Seconds(), 0.25);
}


// Every game of a headless run builds its world anew; the tones it plays are rendered once.
TEST(AudioClip, ClipsOfOneToneShareOneRenderingAcrossWorlds) {
    engine::MemoryLogSink log;
    // One world after the other, as the games of a run are; each prepares the clip of `key`.
    auto prepareInAWorld = [](const std::string& key) {
        // The harness is local to the call, so its world and cache are gone on return and cannot
        // be what the next call shares. The returned shared pointer keeps the samples alive.
        engine::Harness harness{UPRIGHT_SOURCE_DIR "/tests/fixtures/audio"};
        engine::RegisterAudioTypes(harness.Registry());
        auto clip = harness.Cache().Load<AudioClip>(key);
        EXPECT_TRUE(clip) << clip.Error();
        return harness.GetWorld().Service<engine::AudioSystem>().Prepare(*clip.Value());
    };
    const auto tone = prepareInAWorld("clips/tone");
    // This compares pointers, not contents. `tone` is still held, so a new buffer could not match
    // by landing at the same address.
    EXPECT_EQ(prepareInAWorld("clips/tone"), tone) << "the same samples, not a copy";
    const auto melody = prepareInAWorld("clips/melody");
    EXPECT_NE(melody, tone);
    EXPECT_NE(melody->samples, tone->samples);

    engine::ToneDescription recipe;  // what clips/tone describes, made in code
    recipe.wave = engine::ClipWave::Square;
    recipe.notes = {880.0f};
    recipe.noteLength = 0.25;
    recipe.amplitude = 0.4f;
    recipe.sampleRate = 8000;
    // Rendering directly gives an independent reference: the samples must be equal in content,
    // though this buffer is a separate one.
    const auto rendered = engine::ToneSynth::Render(recipe);
    ASSERT_TRUE(rendered) << rendered.Error();
    EXPECT_EQ(tone->samples, rendered.Value().samples);
    // A clip made in code under another name gets the very buffer of the content clip, so sharing
    // goes by the recipe and not by the key.
    EXPECT_EQ(AudioClip::Generate("code", recipe)->Prepare({}), tone);

    // A tone that cannot be made is not kept: each clip of it says why.
    EXPECT_EQ(prepareInAWorld("clips/too_long")->Seconds(), 0.0);
    EXPECT_EQ(prepareInAWorld("clips/too_long")->Seconds(), 0.0);
    // Two worlds mean two clips of the same bad tone, and each reports once.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

}  // namespace
