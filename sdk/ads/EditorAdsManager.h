#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/routines/DelayHandle.h"
#include "sdk/ads/AdvertCard.h"
#include "sdk/ads/IBaseAdsManager.h"
#include "sdk/core/Singleton.h"

namespace MorvaneSdk::GameTool::Ads {

// The offline advert manager: no SDK, every request logged and granted at once, so every reward path
// of the screens works without one. It sits where the live manager will go and is current while it
// lives (IBaseAdsManager::Current()).
//
// For tests, the cheat panel and the window, the answer to rewarded adverts can be steered:
// SetNextRewardAnswer makes the next one succeed or fail with a code, at once or after some seconds
// of real time; _rewardSeconds (content, or SetRewardSeconds) makes every granted one take that long.
// A granted advert that takes time shows on the card (_card) with its countdown, and pays only when
// the player closes the card after the countdown; closed earlier, it answers nothing, as a rewarded
// advert closed before its end does. Without a card it pays when its time is up. Every request is
// kept in Requests().
//
// Content fields: _isDontDestroyAndLoad, _rewardSeconds [0], _card (ref to an AdvertCard; default:
// the one in the world).
class EditorAdsManager : public Core::Singleton<EditorAdsManager>, public IBaseAdsManager {
  public:
    enum class RequestKind { Interstitial, InterstitialResume, InterstitialReward, Rewarded };
    struct Request {
        RequestKind kind;
        std::string placement;
    };
    // How the next rewarded advert answers. An empty code grants the reward.
    struct RewardAnswer {
        std::optional<AdsErrorCode> failure;
        double seconds = 0.0;
    };

    static void Describe(engine::TypeBuilder<EditorAdsManager>& t);

    std::shared_ptr<Core::CompletedChecking> CompletedChecking() const override { return _completed; }
    void Init() override;
    void ShowBanner(bool isShow) override;
    void ShowInterstitialAds(const std::string& placement, Success success, Failure failure) override;
    void ShowInterstitialAdsResume(const std::string& placement, Success success, Failure failure) override;
    void ShowRewardAds(const std::string& placement, Success success, Failure failure) override;
    // Not part of the contract.
    void ShowInterstitialRewardAds(const std::string& placement, Success success, Failure failure);
    void UpdateIntervalAd() {}

    // Never read here; the live manager's callers write them.
    bool IsCheatMode = false;
    bool IsShowAdsToPauseGame = false;

    void SetRewardSeconds(float seconds) { _rewardSeconds = seconds; }
    // The answer of the next rewarded advert only; later ones are granted again.
    void SetNextRewardAnswer(RewardAnswer answer) { _nextAnswer = answer; }
    const std::vector<Request>& Requests() const { return _requests; }
    size_t CountRequests(RequestKind kind, const std::string& placement) const;
    void ClearRequests() { _requests.clear(); }
    // A rewarded advert is on show (its answer is still to come), and for how much longer.
    bool IsShowingReward() const { return _pending.has_value(); }
    double RewardSecondsLeft() const;
    bool IsBannerShown() const { return _isBannerShown; }

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    struct Pending {
        std::string placement;
        Success success;
        Failure failure;
        std::optional<AdsErrorCode> answer;
        double endsAt = 0.0;
    };
    void Answer();
    AdvertCard* Card();
    void CardClosed(bool watched);

    std::shared_ptr<Core::CompletedChecking> _completed = std::make_shared<Core::CompletedChecking>();
    float _rewardSeconds = 0.0f;
    engine::Handle<AdvertCard> _card;
    std::optional<RewardAnswer> _nextAnswer;
    std::optional<Pending> _pending;
    engine::DelayHandle _answerDelay;
    std::vector<Request> _requests;
    bool _isBannerShown = false;
};

}  // namespace MorvaneSdk::GameTool::Ads
