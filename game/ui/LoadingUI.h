#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Handle.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "sdk/core/CompletedChecking.h"
#include "sdk/ui/AllwayTopUI.h"

namespace Upright {

// The start-up screen: a bar that advances over a list of completion checks in successive panels,
// each taking at least its planned time, and a "Loading" caption whose dots count up. The screen
// stays up between panels; its caller closes it (or a panel started with isAutoClose).
//
// Content fields: IsMultiUI, _txtLoading (ref to a Text), _slLoadingbar (ref to a Slider, 0 to 1).
class LoadingUI : public MorvaneSdk::UI::AllwayTopUI {
  public:
    using Checks = std::vector<std::shared_ptr<MorvaneSdk::Core::CompletedChecking>>;

    static void Describe(engine::TypeBuilder<LoadingUI>& t);

    // The bar goes from `from` to `end` over the checks in order, each owning an equal share of the
    // range and of `timeplay`; a panel takes at least `timeplay` seconds and longer only when a check
    // takes longer than its share. Then `completed` runs, and the screen closes if isAutoClose.
    void StartLoadingPanel(float timeplay, float from, float end, std::function<void()> completed,
                           bool isAutoClose, Checks checkDatas);
    // Moves the bar to `fill` over `time` seconds (at once for 0 or less).
    void SetImageFill(float fill, float time);
    void StopRunAniLoading();

    float BarValue() const;
    const std::string& Caption() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine RunAniLoading(float timeplay, float from, float end, std::function<void()> completed,
                                  bool isAutoClose, Checks checkDatas);
    engine::Routine RunAniText();
    void SetBar(float value);
    float Target(float from, float end, float creditedSeconds) const;
    float LastFrameSeconds();

    engine::Handle<engine::Text> _txtLoading;
    engine::Handle<engine::Slider> _slLoadingbar;
    float _imgLoadingFill = 0.0f;
    float _minTimeLoad = 0.0f;
    float _currentTimeLoad = 0.0f;
    engine::RoutineHandle _runAniLoading;
    engine::RoutineHandle _runAniText;
    engine::Tween _fillAniTween;
};

}  // namespace Upright
