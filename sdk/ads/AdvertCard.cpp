#include "sdk/ads/AdvertCard.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/platform/AdNetworkService.h"

namespace MorvaneSdk::GameTool::Ads {

void AdvertCard::Describe(engine::TypeBuilder<AdvertCard>& t) {
    t.Field("_panel", &AdvertCard::_panel);
    t.Field("_txtTitle", &AdvertCard::_txtTitle);
    t.Field("_txtCountdown", &AdvertCard::_txtCountdown);
    t.Field("_btnClose", &AdvertCard::_btnClose);
    t.Field("_watchedText", &AdvertCard::_watchedText);
}

void AdvertCard::OnCreate() {
    if (_btnClose)
        _closeListener = _btnClose->OnClick().AddListener([this] { Close(); });
}

void AdvertCard::OnDestroy() {
    if (_btnClose)
        _btnClose->OnClick().RemoveListener(_closeListener);
}

void AdvertCard::Show(const std::string& title, double seconds, Closed closed) {
    _source = Source::Own;
    _endsAt = GetWorld().GetTime().RealTime() + std::max(seconds, 0.0);
    _closed = std::move(closed);
    ShowPanel(title);
    ShowCountdown(SecondsLeft());
}

double AdvertCard::SecondsLeft() const {
    return std::max(_endsAt - GetWorld().GetTime().RealTime(), 0.0);
}

void AdvertCard::OnUpdate() {
    if (_source == Source::Own)
        ShowCountdown(SecondsLeft());
    else
        FollowNetwork();
}

// The stand-in is only looked at where something has made it: a world without adverts starts none.
void AdvertCard::FollowNetwork() {
    auto* network = GetWorld().FindService<engine::AdNetworkService>();
    const auto show = network ? network->CurrentShow() : std::nullopt;
    if (!show) {
        if (_source == Source::Network && _panel)
            _panel->SetActive(false);
        _source = Source::None;
        return;
    }
    if (_source != Source::Network) {
        _source = Source::Network;
        ShowPanel(std::string("ADVERT: ") + engine::ToString(show->format));
    }
    ShowCountdown(show->rewardEarned ? 0.0 : show->secondsLeft);
}

void AdvertCard::ShowPanel(const std::string& title) {
    if (_txtTitle)
        _txtTitle->SetText(title);
    if (_panel)
        _panel->SetActive(true);
}

void AdvertCard::ShowCountdown(double secondsLeft) {
    if (!_txtCountdown)
        return;
    // An advert that began this frame reads its whole seconds, not one more from the rounding of
    // its end time.
    constexpr double kRounding = 1e-6;
    if (secondsLeft > kRounding)
        _txtCountdown->SetFormat("{0}", static_cast<int>(std::ceil(secondsLeft - kRounding)));
    else
        _txtCountdown->SetText(_watchedText);
}

// The card is hidden before the answer runs, so that what the answer shows comes up on a clear
// screen. The stand-in's advert is closed through the stand-in, which answers its manager.
void AdvertCard::Close() {
    const Source source = _source;
    if (_panel)
        _panel->SetActive(false);
    if (source == Source::Network) {
        if (auto* network = GetWorld().FindService<engine::AdNetworkService>())
            network->CloseShowing();
        return;
    }
    _source = Source::None;
    const bool watched = SecondsLeft() <= 0.0;
    Closed closed = std::move(_closed);
    _closed = nullptr;
    if (closed)
        closed(watched);
}

}  // namespace MorvaneSdk::GameTool::Ads
