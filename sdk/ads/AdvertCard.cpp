#include "sdk/ads/AdvertCard.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace MorvaneSdk::GameTool::Ads {

void AdvertCard::Describe(engine::TypeBuilder<AdvertCard>& t) {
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
    _endsAt = GetWorld().GetTime().RealTime() + std::max(seconds, 0.0);
    _closed = std::move(closed);
    if (_txtTitle)
        _txtTitle->SetText(title);
    ShowCountdown();
    Owner().SetActive(true);
}

double AdvertCard::SecondsLeft() const {
    return std::max(_endsAt - GetWorld().GetTime().RealTime(), 0.0);
}

void AdvertCard::OnUpdate() { ShowCountdown(); }

void AdvertCard::ShowCountdown() {
    if (!_txtCountdown)
        return;
    const double left = SecondsLeft();
    if (left > 0.0)
        _txtCountdown->SetFormat("{0}", static_cast<int>(std::ceil(left)));
    else
        _txtCountdown->SetText(_watchedText);
}

// The card is hidden before the answer runs, so that what the answer shows comes up on a clear screen.
void AdvertCard::Close() {
    const bool watched = SecondsLeft() <= 0.0;
    Owner().SetActive(false);
    Closed closed = std::move(_closed);
    _closed = nullptr;
    if (closed)
        closed(watched);
}

}  // namespace MorvaneSdk::GameTool::Ads
