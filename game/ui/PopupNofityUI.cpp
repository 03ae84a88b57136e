#include "game/ui/PopupNofityUI.h"

#include "engine/routines/Routines.h"

namespace Upright {

void PopupNofityUI::Describe(engine::TypeBuilder<PopupNofityUI>& t) {
    BaseUI::Describe(t);
    t.Field("_txtMess", &PopupNofityUI::_txtMess);
    t.Field("_messObj", &PopupNofityUI::_messObj);
    t.Field("_messAnimator", &PopupNofityUI::_messAnimator);
}

void PopupNofityUI::OnDestroy() {
    _close.Cancel();
    PopupUI::OnDestroy();
}

void PopupNofityUI::OnUiShow() {
    PopupUI::OnUiShow();
    if (_messObj)
        _messObj->SetActive(false);
}

// A message that follows another before it has closed gets its whole time: the earlier close is
// called off rather than cutting the new message short.
void PopupNofityUI::RunShowMessenger(const std::string& messenger, float time) {
    if (_txtMess)
        _txtMess->SetText(messenger);
    _timeShow = time;
    if (_messAnimator && time > 0.0f)
        _messAnimator->SetSpeed(1.0f / time);
    _close.Cancel();
    engine::Handle<PopupNofityUI> self(this);
    _close = engine::Routines::Delay(
        _timeShow,
        [self] {
            if (self)
                self->OnCloseUI();
        },
        this);
    if (_messObj)
        _messObj->SetActive(true);
}

}  // namespace Upright
