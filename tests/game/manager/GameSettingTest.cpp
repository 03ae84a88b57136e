/*
 * Checks how each game setting is stored as an integer in the preferences and read back. A table
 * describes the properties by key, encoding and accessors, and the tests loop over it to check
 * keys, defaults, writes and reads by the same rules. The fixture puts its own store behind the
 * preferences, so a test can write through the setting and look at the raw integer, or the other
 * way round. A last table holds single cases that need their own steps.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "engine/prefs/SettingsStore.h"
#include "game/manager/GameSetting.h"

namespace {

using engine::Prefs;
using Upright::GameSetting;

// How a value becomes a stored integer. Flag writes 1 for true and reads anything above 0 as true.
// Switch is inverted: it writes 0 for on and 1 for off, so an absent key, read as 0, means on.
// Integer is stored unchanged.
enum class Encoding { Flag, Switch, Integer };

// One row per property: its key, its encoding and its accessors seen as integers.
struct Property {
    const char* name;
    // The constant the game uses; keyText repeats it as a separate literal, so changing the
    // constant, which would cut players off from their saved values, fails a test.
    std::string_view key;
    const char* keyText;
    Encoding encoding;
    // Plain function pointers, which the lambdas in the macros convert to because they capture
    // nothing.
    int (*get)();
    void (*set)(int);
};

// Builds both accessors from the one name: MusicOn gives GameSetting::MusicOn and
// GameSetting::SetMusicOn. An integer other than 0 is passed on as true, so -3 and 8 both switch
// on.
#define BOOL_PROPERTY(Name, Key, Text, Kind)                                                 \
    Property {                                                                               \
        .name = #Name, .key = GameSetting::Key, .keyText = Text, .encoding = Encoding::Kind, \
        .get = [] { return GameSetting::Name() ? 1 : 0; },                                   \
        .set = [](int v) { GameSetting::Set##Name(v != 0); }                                 \
    }
#define INT_PROPERTY(Name, Key, Text)                                                              \
    Property {                                                                                     \
        .name = #Name, .key = GameSetting::Key, .keyText = Text, .encoding = Encoding::Integer,    \
        .get = [] { return GameSetting::Name(); }, .set = [](int v) { GameSetting::Set##Name(v); } \
    }

// Built on first use and then shared by the tests. A new setting needs a row here and a higher
// count in the first test.
const std::vector<Property>& Properties() {
    static const std::vector<Property> properties = {
        BOOL_PROPERTY(MusicOn, Music_Key, "MUSIC_KEY", Switch),
        BOOL_PROPERTY(SoundOn, Sound_Key, "SOUND_KEY", Switch),
        BOOL_PROPERTY(AlarmOn, Alarm_Key, "ALARM_KEY", Switch),
        BOOL_PROPERTY(TutorialCompleted, Tutorial_Key, "TUTORIAL_KEY", Flag),
        INT_PROPERTY(TutorialStep, Tutorial_Step_Key, "TUTORIAL_STEP_KEY"),
        BOOL_PROPERTY(RateCompleted, Rate_Key, "RATE_KEY", Flag),
        INT_PROPERTY(RateShowLevel, Rate_Level_Show_Key, "RATE_LEVEL_SHOW_KEY"),
        BOOL_PROPERTY(TutorialDoubleJumpCompleted, Tutorial_Double_Jump_Key, "TUTORIAL_DOUBLE_JUMP_KEY",
                      Flag),
        BOOL_PROPERTY(Firebase_Config_Create, Firebase_Config_Create_Key, "FIREBASE_CONFIG_CREATE_KEY", Flag),
        INT_PROPERTY(AdsInterval, Ads_Interval_Key, "ADS_INTERVAL_KEY"),
        BOOL_PROPERTY(ResumeAds, Resume_Ads_Key, "RESUME_ADS_KEY", Flag),
        BOOL_PROPERTY(RatingPopup, Rating_Popup_Key, "RATING_POPUP_KEY", Flag),
        BOOL_PROPERTY(ShowOpenAds, Show_Open_Ads_Key, "SHOW_OPEN_ADS_KEY", Flag),
        BOOL_PROPERTY(ShowOpenAdsFirstOpen, Show_Open_Ads_First_Open_Key, "SHOW_OPEN_ADS_FIRST_OPEN_KEY",
                      Flag),
        BOOL_PROPERTY(HienQc, Hien_Qc_Key, "HIEN_QC_KEY", Flag),
        BOOL_PROPERTY(TestAds, Test_Ads_Key, "TEST_ADS_KEY", Flag),
    };
    return properties;
}

// States the reading rule a second time, apart from the game's code, to compare against. For a
// stored -1, Flag gives 0, Switch gives 1 and Integer gives -1.
int Decoded(Encoding encoding, int stored) {
    switch (encoding) {
        case Encoding::Flag:
            return stored > 0 ? 1 : 0;
        case Encoding::Switch:
            return stored <= 0 ? 1 : 0;
        case Encoding::Integer:
            return stored;
    }
    // Reached just by a value outside the enumeration.
    return stored;
}

class GameSettingTest : public ::testing::Test {
  protected:
    // Each test has a fixture object of its own and therefore a store that begins empty.
    void SetUp() override { Prefs::Install(&_store); }
    // Takes the store out again before the fixture is destroyed, so the preferences do not keep a
    // pointer to a dead object.
    void TearDown() override { Prefs::Install(nullptr); }
    engine::SettingsStore _store;
};

TEST_F(GameSettingTest, SixteenPropertiesUnderTheirOwnKeys) {
    ASSERT_EQ(Properties().size(), 16u);
    for (const Property& p : Properties()) {
        EXPECT_EQ(p.key, p.keyText) << p.name;
        p.set(1);
        // Checks that the key exists, not its value: for a Switch, setting 1 stores 0.
        EXPECT_TRUE(_store.HasKey(p.keyText)) << p.name;
    }
}

TEST_F(GameSettingTest, AbsentKeysReadAsTheirDefaults) {
    // An absent key acts like a stored 0, which just the inverted encoding reads as 1.
    for (const Property& p : Properties())
        EXPECT_EQ(p.get(), p.encoding == Encoding::Switch ? 1 : 0) << p.name;
    EXPECT_FALSE(_store.HasKey(GameSetting::Music_Key));  // reading writes nothing
}

TEST_F(GameSettingTest, WritesStoreTheEncodedInteger) {
    struct Write {
        int value;
        int flag, inverted, integer;  // stored integer per encoding
    };
    // Read the row for 8 as: a Flag stores 1, a Switch stores 0 because it is on, an Integer keeps
    // 8. The row for -3 shows that a negative value also counts as true when written, though a
    // negative stored Flag reads as false.
    const std::vector<Write> writes = {{1, 1, 0, 1}, {0, 0, 1, 0}, {8, 1, 0, 8}, {-3, 1, 0, -3}};
    for (const Property& p : Properties()) {
        for (const Write& w : writes) {
            p.set(w.value);
            int expected = p.encoding == Encoding::Flag     ? w.flag
                           : p.encoding == Encoding::Switch ? w.inverted
                                                            : w.integer;
            // The fallback 99 is in no row, so a write that went to another key cannot pass.
            EXPECT_EQ(_store.GetInt(p.key, 99), expected) << p.name << " <- " << w.value;
        }
    }
}

TEST_F(GameSettingTest, ReadsDecodeAnyStoredInteger) {
    for (const Property& p : Properties()) {
        for (int stored : {INT_MIN, -1, 0, 1, 5, INT_MAX}) {
            // Writes past the setters, to reach integers that a Flag or Switch setter does not
            // produce.
            _store.SetInt(p.key, stored);
            EXPECT_EQ(p.get(), Decoded(p.encoding, stored)) << p.name << " stored " << stored;
        }
    }
}

TEST_F(GameSettingTest, EdgeCases) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> stored;
        // Receives the store so that a case can inspect or change raw values between calls to the
        // settings.
        bool (*check)(engine::SettingsStore&);
    };
    const std::vector<Case> cases = {
        {"fresh install: music, sound and vibration on",
         {},
         [](engine::SettingsStore&) {
             return GameSetting::MusicOn() && GameSetting::SoundOn() && GameSetting::AlarmOn();
         }},
        {"music off stores 1, on again stores 0",
         {},
         [](engine::SettingsStore& s) {
             GameSetting::SetMusicOn(false);
             // The fallback -1 tells a missing key from a stored 0 or 1.
             bool off = s.GetInt("MUSIC_KEY", -1) == 1;
             GameSetting::SetMusicOn(true);
             return off && s.GetInt("MUSIC_KEY", -1) == 0;
         }},
        {"5 under TUTORIAL_KEY reads true",
         {{"TUTORIAL_KEY", 5}},
         [](engine::SettingsStore&) { return GameSetting::TutorialCompleted(); }},
        {"-1 under SOUND_KEY reads on",
         {{"SOUND_KEY", -1}},
         [](engine::SettingsStore&) { return GameSetting::SoundOn(); }},
        {"stored copies without FIREBASE_CONFIG_CREATE_KEY: the flag that says to ignore them is false",
         {{"ADS_INTERVAL_KEY", 45}, {"TEST_ADS_KEY", 1}},
         [](engine::SettingsStore&) { return !GameSetting::Firebase_Config_Create(); }},
        {"no caching: a value changed in the store is read at once",
         {{"MUSIC_KEY", 1}},
         [](engine::SettingsStore& s) {
             // Read once while 1 is stored, which means off, and again after the store changes to
             // 0; a remembered first result would make the second read wrong.
             bool before = GameSetting::MusicOn();
             s.SetInt("MUSIC_KEY", 0);
             return !before && GameSetting::MusicOn();
         }},
    };
    for (const Case& c : cases) {
        // The cases share one store, so it is emptied before each one adds its own values.
        _store.DeleteAll();
        for (const auto& [key, value] : c.stored)
            _store.SetInt(key, value);
        EXPECT_TRUE(c.check(_store)) << c.name;
    }
}

}  // namespace
