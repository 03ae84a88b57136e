/*
 * Answers advert requests without an advert network. A banner call only sets a flag, and
 * interstitials succeed inside the call. A rewarded request is held in _pending and answered at
 * once, when the player closes the card, or when an unscaled delay ends; these routes meet in
 * Answer, which empties _pending and runs one callback. Init only marks the manager as
 * initialised: requests do not check it.
 */
#include "sdk/ads/EditorAdsManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/routines/Routines.h"

namespace MorvaneSdk::GameTool::Ads {

void EditorAdsManager::Describe(engine::TypeBuilder<EditorAdsManager>& t) {
    t.Field("_isDontDestroyAndLoad", &EditorAdsManager::_isDontDestroyAndLoad);
    t.Field("_rewardSeconds", &EditorAdsManager::_rewardSeconds);
    t.Field("_card", &EditorAdsManager::_card);
}

void EditorAdsManager::OnCreate() {
    Singleton::OnCreate();
    // A duplicate that made itself current would push out the first manager, and leave none
    // current once destroyed.
    if (!IsDuplicate())
        MakeCurrent();
}

void EditorAdsManager::OnDestroy() {
    _answerDelay.Cancel();
    ReleaseCurrent();
}

void EditorAdsManager::Init() {
    _completed->IsCcompleted = true;
    engine::Log::Info("Init Ads Editor Successed");
}

void EditorAdsManager::ShowBanner(bool isShow) {
    _isBannerShown = isShow;
    engine::Log::Info(std::string("*Editor* Show Banner: ") + (isShow ? "True" : "False") +
                      " (Editor is Hide Banner)");
}

void EditorAdsManager::ShowInterstitialAds(const std::string& placement, Success success, Failure) {
    _requests.push_back({RequestKind::Interstitial, placement});
    engine::Log::Info("Show Interstitial Ads in " + placement + " Successed.");
    if (success)
        success();
}

void EditorAdsManager::ShowInterstitialAdsResume(const std::string& placement, Success success, Failure) {
    _requests.push_back({RequestKind::InterstitialResume, placement});
    engine::Log::Info("Show Interstitial Ads in " + placement + " Successed.");
    if (success)
        success();
}

void EditorAdsManager::ShowInterstitialRewardAds(const std::string& placement, Success success, Failure) {
    _requests.push_back({RequestKind::InterstitialReward, placement});
    engine::Log::Info("Show Interstitial Reward Ads in " + placement + " Successed.");
    if (success)
        success();
}

// A new request replaces the one still on show: only its callbacks are answered.
void EditorAdsManager::ShowRewardAds(const std::string& placement, Success success, Failure failure) {
    _requests.push_back({RequestKind::Rewarded, placement});
    // A steered answer replaces the default whole, its seconds included: with _rewardSeconds at 5,
    // one set without seconds still answers at once.
    RewardAnswer answer = _nextAnswer.value_or(RewardAnswer{std::nullopt, _rewardSeconds});
    _nextAnswer.reset();
    // Without this, the earlier delay would answer the new request: 10 s asked for at 0 and again
    // at 4 would pay at 10, not 14.
    _answerDelay.Cancel();
    const double now = GetWorld().GetTime().RealTime();
    _pending = Pending{placement, std::move(success), std::move(failure), answer.failure,
                       now + std::max(answer.seconds, 0.0)};
    if (answer.seconds <= 0.0) {
        Answer();
        return;
    }
    // A refusal skips the card and waits on the plain delay, since closing the card reports only
    // whether the advert was watched.
    if (AdvertCard* card = Card(); card && !answer.failure) {
        card->Show("ADVERT: " + placement, answer.seconds, [this](bool watched) { CardClosed(watched); });
        return;
    }
    _answerDelay = engine::Routines::DelayUnscaled(
        answer.seconds, [this] { Answer(); }, this);
}

// A manager made in code (not from the scene) shows its adverts on the card of the scene it serves.
AdvertCard* EditorAdsManager::Card() {
    if (!_card) {
        const auto cards = GetWorld().FindComponents<AdvertCard>();
        if (!cards.empty())
            _card = engine::Handle<AdvertCard>(cards.front());
    }
    // Null when the world has no card; ShowRewardAds then uses the delay.
    return _card.Get();
}

void EditorAdsManager::CardClosed(bool watched) {
    if (watched) {
        Answer();
        return;
    }
    if (_pending)
        engine::Log::Info("Reward Ads in " + _pending->placement + " closed before its end: no reward");
    _pending.reset();
}

void EditorAdsManager::Answer() {
    if (!_pending)
        return;
    // Taken out before a callback runs, so that the callback may ask for another rewarded advert
    // without its request being wiped.
    Pending done = std::move(*_pending);
    _pending.reset();
    if (done.answer) {
        engine::Log::Info("Show Reward Ads in " + done.placement + " refused: " + ToString(*done.answer));
        if (done.failure)
            done.failure(*done.answer);
        return;
    }
    engine::Log::Info("Show Reward Ads in " + done.placement + " Successed.");
    if (done.success)
        done.success();
}

double EditorAdsManager::RewardSecondsLeft() const {
    if (!_pending)
        return 0.0;
    // An end at 42 s read at 40.5 s gives 1.5; past the end it stays 0.
    return std::max(_pending->endsAt - GetWorld().GetTime().RealTime(), 0.0);
}

size_t EditorAdsManager::CountRequests(RequestKind kind, const std::string& placement) const {
    return static_cast<size_t>(std::count_if(_requests.begin(), _requests.end(), [&](const Request& r) {
        return r.kind == kind && r.placement == placement;
    }));
}

}  // namespace MorvaneSdk::GameTool::Ads
