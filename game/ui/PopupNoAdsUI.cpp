/*
 * Ties the close button to OnCloseUI for the popup's lifetime: the listener added at creation is
 * taken off again at destruction, and a layout without the button skips both.
 */
#include "game/ui/PopupNoAdsUI.h"

namespace Upright {

void PopupNoAdsUI::Describe(engine::TypeBuilder<PopupNoAdsUI>& t) {
    MorvaneSdk::UI::BaseUI::Describe(t);
    t.Field("_btnClose", &PopupNoAdsUI::_btnClose);
}

void PopupNoAdsUI::OnCreate() {
    if (_btnClose)
        _closeListener = _btnClose->OnClick().AddListener([this] { BtnClose_Click(); });
}

void PopupNoAdsUI::OnDestroy() {
    if (_btnClose)
        _btnClose->OnClick().RemoveListener(_closeListener);
    PopupUI::OnDestroy();
}

void PopupNoAdsUI::BtnClose_Click() { OnCloseUI(); }

}  // namespace Upright
