/*
 * Each named setting pairs one key with one of three private helper pairs, and that choice alone
 * decides what the stored integer means. A setting's getter and setter must go through the same
 * pair: a stored 1 is true to ReadFlag but off to ReadSwitch. The helpers hold no state and ask
 * the store with a default of 0, so a key never written takes that encoding's meaning of 0.
 */
#include "game/manager/GameSetting.h"

#include "engine/prefs/Prefs.h"

namespace Upright {

bool GameSetting::ReadFlag(std::string_view key) {
    return engine::Prefs::GetInt(key, 0) > 0;
}
void GameSetting::WriteFlag(std::string_view key, bool value) {
    engine::Prefs::SetInt(key, value ? 1 : 0);
}
// A missing key gives 0, and 0 <= 0 is on, so the switch needs no first-run setup.
// WriteSwitch(key, false) stores 1, which then reads as off.
bool GameSetting::ReadSwitch(std::string_view key) {
    return engine::Prefs::GetInt(key, 0) <= 0;
}
void GameSetting::WriteSwitch(std::string_view key, bool on) {
    engine::Prefs::SetInt(key, on ? 0 : 1);
}
// A stored 0 and a missing key look the same to the caller, and negative values pass through
// unchanged.
int GameSetting::ReadInt(std::string_view key) {
    return engine::Prefs::GetInt(key, 0);
}
void GameSetting::WriteInt(std::string_view key, int value) {
    engine::Prefs::SetInt(key, value);
}

bool GameSetting::MusicOn() {
    return ReadSwitch(Music_Key);
}
void GameSetting::SetMusicOn(bool on) {
    WriteSwitch(Music_Key, on);
}
bool GameSetting::SoundOn() {
    return ReadSwitch(Sound_Key);
}
void GameSetting::SetSoundOn(bool on) {
    WriteSwitch(Sound_Key, on);
}
bool GameSetting::AlarmOn() {
    return ReadSwitch(Alarm_Key);
}
void GameSetting::SetAlarmOn(bool on) {
    WriteSwitch(Alarm_Key, on);
}

bool GameSetting::TutorialCompleted() {
    return ReadFlag(Tutorial_Key);
}
void GameSetting::SetTutorialCompleted(bool completed) {
    WriteFlag(Tutorial_Key, completed);
}
int GameSetting::TutorialStep() {
    return ReadInt(Tutorial_Step_Key);
}
// The step is stored as given, with no range check, so a caller that uses it as an index must
// check it.
void GameSetting::SetTutorialStep(int step) {
    WriteInt(Tutorial_Step_Key, step);
}
bool GameSetting::RateCompleted() {
    return ReadFlag(Rate_Key);
}
void GameSetting::SetRateCompleted(bool completed) {
    WriteFlag(Rate_Key, completed);
}
int GameSetting::RateShowLevel() {
    return ReadInt(Rate_Level_Show_Key);
}
void GameSetting::SetRateShowLevel(int level) {
    WriteInt(Rate_Level_Show_Key, level);
}
bool GameSetting::TutorialDoubleJumpCompleted() {
    return ReadFlag(Tutorial_Double_Jump_Key);
}
void GameSetting::SetTutorialDoubleJumpCompleted(bool completed) {
    WriteFlag(Tutorial_Double_Jump_Key, completed);
}

// Tells whether the copies below were ever stored. Without it a caller could not tell an absent
// value from a stored false or 0, as both read alike.
bool GameSetting::Firebase_Config_Create() {
    return ReadFlag(Firebase_Config_Create_Key);
}
void GameSetting::SetFirebase_Config_Create(bool created) {
    WriteFlag(Firebase_Config_Create_Key, created);
}
int GameSetting::AdsInterval() {
    return ReadInt(Ads_Interval_Key);
}
// No lower bound is applied: 0 or a negative number is stored and comes back from AdsInterval() as
// it is.
void GameSetting::SetAdsInterval(int seconds) {
    WriteInt(Ads_Interval_Key, seconds);
}
bool GameSetting::ResumeAds() {
    return ReadFlag(Resume_Ads_Key);
}
void GameSetting::SetResumeAds(bool value) {
    WriteFlag(Resume_Ads_Key, value);
}
bool GameSetting::RatingPopup() {
    return ReadFlag(Rating_Popup_Key);
}
void GameSetting::SetRatingPopup(bool value) {
    WriteFlag(Rating_Popup_Key, value);
}
bool GameSetting::ShowOpenAds() {
    return ReadFlag(Show_Open_Ads_Key);
}
void GameSetting::SetShowOpenAds(bool value) {
    WriteFlag(Show_Open_Ads_Key, value);
}
bool GameSetting::ShowOpenAdsFirstOpen() {
    return ReadFlag(Show_Open_Ads_First_Open_Key);
}
void GameSetting::SetShowOpenAdsFirstOpen(bool value) {
    WriteFlag(Show_Open_Ads_First_Open_Key, value);
}
bool GameSetting::HienQc() {
    return ReadFlag(Hien_Qc_Key);
}
void GameSetting::SetHienQc(bool value) {
    WriteFlag(Hien_Qc_Key, value);
}
bool GameSetting::TestAds() {
    return ReadFlag(Test_Ads_Key);
}
void GameSetting::SetTestAds(bool value) {
    WriteFlag(Test_Ads_Key, value);
}

}  // namespace Upright
