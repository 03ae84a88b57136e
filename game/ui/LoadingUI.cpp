#include "game/ui/LoadingUI.h"

#include <algorithm>

#include "engine/routines/NextFrame.h"
#include "engine/routines/Routines.h"
#include "engine/routines/WaitForSeconds.h"
#include "engine/tween/Tweens.h"

namespace Upright {

namespace {

constexpr float kCaptionStepSeconds = 0.5f;
constexpr const char* kCaptions[] = {"Loading", "Loading.", "Loading..", "Loading..."};

}  // namespace

void LoadingUI::Describe(engine::TypeBuilder<LoadingUI>& t) {
    MorvaneSdk::UI::BaseUI::Describe(t);
    t.Field("_txtLoading", &LoadingUI::_txtLoading);
    t.Field("_slLoadingbar", &LoadingUI::_slLoadingbar);
}

void LoadingUI::OnEnable() {
    StopRunAniLoading();
    engine::Routines::Stop(_runAniText);
    _runAniText = {};
}

void LoadingUI::OnDisable() { StopRunAniLoading(); }

void LoadingUI::StopRunAniLoading() {
    engine::Routines::Stop(_runAniLoading);
    _runAniLoading = {};
}

void LoadingUI::StartLoadingPanel(float timeplay, float from, float end, std::function<void()> completed,
                                  bool isAutoClose, Checks checkDatas) {
    // One caption for the whole screen, however many panels run over it.
    engine::Routines::Stop(_runAniText);
    _runAniLoading = engine::Routines::Start(
        this, RunAniLoading(timeplay, from, end, std::move(completed), isAutoClose, std::move(checkDatas)));
    _runAniText = engine::Routines::Start(this, RunAniText());
}

engine::Routine LoadingUI::RunAniLoading(float timeplay, float from, float end, std::function<void()> completed,
                                         bool isAutoClose, Checks checkDatas) {
    _currentTimeLoad = 0.0f;
    _imgLoadingFill = from;
    SetBar(from);
    _minTimeLoad = std::max(timeplay, 0.0f);
    const float share = checkDatas.empty() ? 0.0f : _minTimeLoad / static_cast<float>(checkDatas.size());

    for (const auto& check : checkDatas) {
        float waited = 0.0f;
        // A missing check is one that nobody will complete: it holds the bar like a pending one.
        while (!check || !check->IsCcompleted) {
            co_await engine::NextFrame{};
            const float frame = LastFrameSeconds();
            waited += frame;
            // The last frame's fill was due now, but tweens advance after routines: finish it here
            // rather than lose it to the restart, so the bar keeps one frame behind its target.
            _fillAniTween.Kill(true);
            SetImageFill(Target(from, end, _currentTimeLoad + std::min(waited, share)), frame);
        }
        _currentTimeLoad += std::min(waited, share);
    }

    const float remaining = std::max(_minTimeLoad - _currentTimeLoad, 0.0f);
    SetImageFill(end, remaining);
    if (remaining > 0.0f)
        co_await engine::WaitForSeconds{remaining};

    if (completed)
        completed();
    if (isAutoClose)
        OnCloseUI();
}

float LoadingUI::Target(float from, float end, float creditedSeconds) const {
    // A panel planned to take no time has nothing to spread over its checks: the bar is at its end.
    const float progress = _minTimeLoad > 0.0f ? creditedSeconds / _minTimeLoad : 1.0f;
    return from + (end - from) * progress;
}

float LoadingUI::LastFrameSeconds() { return static_cast<float>(GetWorld().GetTime().DeltaTime()); }

engine::Routine LoadingUI::RunAniText() {
    for (int counter = 0;; ++counter) {
        co_await engine::WaitForSeconds{kCaptionStepSeconds};
        if (_txtLoading)
            _txtLoading->SetText(kCaptions[counter % 4]);
    }
}

void LoadingUI::SetImageFill(float fill, float time) {
    if (time <= 0.0f) {
        // The tweened value and a running tween are left alone: only the bar jumps.
        SetBar(fill);
        return;
    }
    _fillAniTween.Kill();
    _fillAniTween = engine::Tweens::To<float>([this] { return _imgLoadingFill; },
                                              [this](float value) { _imgLoadingFill = value; }, fill, time)
                        .SetTarget(static_cast<const engine::Object*>(&Owner()))
                        .OnUpdate([this] { SetBar(_imgLoadingFill); })
                        .OnComplete([this, fill] { SetBar(fill); });
}

void LoadingUI::SetBar(float value) {
    if (_slLoadingbar)
        _slLoadingbar->SetValue(value);
}

float LoadingUI::BarValue() const { return _slLoadingbar ? _slLoadingbar->Value() : 0.0f; }

const std::string& LoadingUI::Caption() const {
    static const std::string none;
    return _txtLoading ? _txtLoading->GetText() : none;
}

}  // namespace Upright
