#pragma once

#include <string_view>

namespace Upright {

// The game's named settings, kept in the engine's settings store (engine::Prefs). Every read goes to
// the store and every write goes to it at once; nothing is cached here.
//
// Three encodings of the stored integer:
//   plain flag       writes 1 / 0, reads true when > 0              (absent: false)
//   inverted switch  writes 0 for on / 1 for off, reads on when <= 0 (absent: on)
//   integer          written and read unchanged                      (absent: 0)
class GameSetting {
  public:
    static constexpr std::string_view Music_Key = "MUSIC_KEY";
    static constexpr std::string_view Sound_Key = "SOUND_KEY";
    static constexpr std::string_view Alarm_Key = "ALARM_KEY";
    static constexpr std::string_view Tutorial_Key = "TUTORIAL_KEY";
    static constexpr std::string_view Tutorial_Step_Key = "TUTORIAL_STEP_KEY";
    static constexpr std::string_view Rate_Key = "RATE_KEY";
    static constexpr std::string_view Rate_Level_Show_Key = "RATE_LEVEL_SHOW_KEY";
    static constexpr std::string_view Tutorial_Double_Jump_Key = "TUTORIAL_DOUBLE_JUMP_KEY";
    static constexpr std::string_view Firebase_Config_Create_Key = "FIREBASE_CONFIG_CREATE_KEY";
    static constexpr std::string_view Ads_Interval_Key = "ADS_INTERVAL_KEY";
    static constexpr std::string_view Resume_Ads_Key = "RESUME_ADS_KEY";
    static constexpr std::string_view Rating_Popup_Key = "RATING_POPUP_KEY";
    static constexpr std::string_view Show_Open_Ads_Key = "SHOW_OPEN_ADS_KEY";
    static constexpr std::string_view Show_Open_Ads_First_Open_Key = "SHOW_OPEN_ADS_FIRST_OPEN_KEY";
    static constexpr std::string_view Hien_Qc_Key = "HIEN_QC_KEY";
    static constexpr std::string_view Test_Ads_Key = "TEST_ADS_KEY";

    // Inverted switches.
    static bool MusicOn();
    static void SetMusicOn(bool on);
    static bool SoundOn();
    static void SetSoundOn(bool on);
    static bool AlarmOn();
    static void SetAlarmOn(bool on);

    // Tutorial and rating progress.
    static bool TutorialCompleted();
    static void SetTutorialCompleted(bool completed);
    static int TutorialStep();
    static void SetTutorialStep(int step);
    static bool RateCompleted();
    static void SetRateCompleted(bool completed);
    static int RateShowLevel();
    static void SetRateShowLevel(int level);
    static bool TutorialDoubleJumpCompleted();
    static void SetTutorialDoubleJumpCompleted(bool completed);

    // Local copies of the remote configuration; read only when Firebase_Config_Create() is true.
    static bool Firebase_Config_Create();
    static void SetFirebase_Config_Create(bool created);
    static int AdsInterval();
    static void SetAdsInterval(int seconds);
    static bool ResumeAds();
    static void SetResumeAds(bool value);
    static bool RatingPopup();
    static void SetRatingPopup(bool value);
    static bool ShowOpenAds();
    static void SetShowOpenAds(bool value);
    static bool ShowOpenAdsFirstOpen();
    static void SetShowOpenAdsFirstOpen(bool value);
    static bool HienQc();
    static void SetHienQc(bool value);
    static bool TestAds();
    static void SetTestAds(bool value);

  private:
    static bool ReadFlag(std::string_view key);
    static void WriteFlag(std::string_view key, bool value);
    static bool ReadSwitch(std::string_view key);
    static void WriteSwitch(std::string_view key, bool on);
    static int ReadInt(std::string_view key);
    static void WriteInt(std::string_view key, int value);
};

}  // namespace Upright
