#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiEvent.h"
#include "sdk/ui/PopupUI.h"

namespace Upright {

// A message popup with a close button: the one that says no advert could be shown, and (with its
// own message in its layout) the one that says the device is offline.
//
// Content fields: IsMultiUI, _btnClose (ref to a Button).
class PopupNoAdsUI : public MorvaneSdk::UI::PopupUI {
  public:
    static void Describe(engine::TypeBuilder<PopupNoAdsUI>& t);

    void BtnClose_Click();
    const engine::Button* CloseButton() const { return _btnClose.Get(); }

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    engine::Handle<engine::Button> _btnClose;
    engine::UiEvent<>::ListenerId _closeListener = 0;
};

}  // namespace Upright
