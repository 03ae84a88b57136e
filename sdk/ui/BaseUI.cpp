/*
 * Switches the screen's scene object before running the callbacks, so a callback already finds the
 * object active on open and inactive on close. Callbacks left attached are dropped when the
 * component is destroyed.
 */
#include "sdk/ui/BaseUI.h"

#include "engine/core/SceneObject.h"

namespace MorvaneSdk::UI {

void BaseUI::OnUiShow() {
    Owner().SetActive(true);
    _onOpen.Invoke();
}

void BaseUI::OnCloseUI() {
    Owner().SetActive(false);
    _onClose.Invoke();
}

void BaseUI::SetCallback(Action openCallback, Action closeCallback) {
    if (openCallback)
        _onOpen.AddListener(std::move(openCallback));
    if (closeCallback)
        _onClose.AddListener(std::move(closeCallback));
}

void BaseUI::RemoveAllCallback() {
    _onOpen.RemoveAllListeners();
    _onClose.RemoveAllListeners();
}

void BaseUI::OnDestroy() {
    RemoveAllCallback();
}

}  // namespace MorvaneSdk::UI
