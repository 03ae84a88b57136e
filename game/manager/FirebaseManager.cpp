#include "game/manager/FirebaseManager.h"

#include "game/manager/GameSetting.h"

namespace Upright {

void FirebaseManager::OnCreate() {
    Singleton::OnCreate();
    if (!GameSetting::Firebase_Config_Create())
        return;  // keep the built-in defaults
    ads_interval = GameSetting::AdsInterval();
    resume_ads = GameSetting::ResumeAds();
    rating_popup = GameSetting::RatingPopup();
    show_open_ads = GameSetting::ShowOpenAds();
    show_open_ads_first_open = GameSetting::ShowOpenAdsFirstOpen();
    hien_qc = GameSetting::HienQc();
    test_ads = GameSetting::TestAds();
}

}  // namespace Upright
