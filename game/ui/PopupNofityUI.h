#pragma once

#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/routines/DelayHandle.h"
#include "engine/ui/Text.h"
#include "sdk/ui/PopupUI.h"

namespace Upright {

// A short message over the screens that closes itself after the time it is given (game time); its
// message object animates in over that time.
//
// Content fields: _txtMess (text), _messObj (the object that carries the message), _messAnimator
// (its animator, stretched to the message's time), IsMultiUI.
class PopupNofityUI : public MorvaneSdk::UI::PopupUI {
  public:
    static void Describe(engine::TypeBuilder<PopupNofityUI>& t);

    void OnUiShow() override;
    void RunShowMessenger(const std::string& messenger, float time);

    float TimeShow() const { return _timeShow; }
    const engine::Text* MessageText() const { return _txtMess.Get(); }
    const engine::SceneObject* MessageObject() const { return _messObj.Get(); }

  protected:
    void OnDestroy() override;

  private:
    engine::Handle<engine::Text> _txtMess;
    engine::Handle<engine::SceneObject> _messObj;
    engine::Handle<engine::Animator> _messAnimator;
    float _timeShow = 0.0f;
    engine::DelayHandle _close;
};

}  // namespace Upright
