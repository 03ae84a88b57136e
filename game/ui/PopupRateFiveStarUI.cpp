/*
 * Keeps one chosen star index that showing the popup resets, a star press moves and the rate
 * button finally reads. Listeners are collected in one list while the buttons are wired, so
 * destruction can take them all off in a single pass. Rating and closing both end in OnCloseUI.
 */
#include "game/ui/PopupRateFiveStarUI.h"

#include "engine/platform/UrlOpener.h"
#include "game/manager/GameSetting.h"

namespace Upright {

void PopupRateFiveStarUI::Describe(engine::TypeBuilder<PopupRateFiveStarUI>& t) {
    MorvaneSdk::UI::BaseUI::Describe(t);
    t.Field("UrlMarket", &PopupRateFiveStarUI::UrlMarket);
    t.Field("_listStar", &PopupRateFiveStarUI::_listStar);
    t.Field("_btnStars", &PopupRateFiveStarUI::_btnStars);
    t.Field("_btnRate", &PopupRateFiveStarUI::_btnRate);
    t.Field("_btnClose", &PopupRateFiveStarUI::_btnClose);
}

void PopupRateFiveStarUI::Wire(const engine::Handle<engine::Button>& button, std::function<void()> handler) {
    if (button)
        _wired.push_back({button, button->OnClick().AddListener(std::move(handler))});
}

void PopupRateFiveStarUI::OnCreate() {
    // Each handler captures its own copy of i, because the loop variable is gone by the time a
    // star is pressed.
    for (int i = 0; i < static_cast<int>(_btnStars.size()); ++i)
        Wire(_btnStars[i], [this, i] { SelectedStar(i); });
    Wire(_btnRate, [this] { BtnRate_Click(); });
    Wire(_btnClose, [this] { BtnClose_Click(); });
}

void PopupRateFiveStarUI::OnDestroy() {
    for (const Wired& wired : _wired)
        if (wired.button)
            wired.button->OnClick().RemoveListener(wired.listener);
    _wired.clear();
    PopupUI::OnDestroy();
}

void PopupRateFiveStarUI::OnUiShow() {
    PopupUI::OnUiShow();
    _indexStar = 4;
    ShowStartWithIndex(4);
}

void PopupRateFiveStarUI::SelectedStar(int id) {
    _indexStar = id;
    ShowStartWithIndex(id);
}

// Lights the stars up to and including the index and darkens the rest: index 2 leaves the first
// three lit.
void PopupRateFiveStarUI::ShowStartWithIndex(int index) {
    for (int i = 0; i < static_cast<int>(_listStar.size()); ++i)
        if (_listStar[i])
            _listStar[i]->SetActive(i <= index);
}

void PopupRateFiveStarUI::BtnRate_Click() {
    // The index is zero-based, so 4 passes while 3, a choice of four stars, goes straight to
    // closing.
    if (_indexStar > 3) {
        GameSetting::SetRateCompleted(true);
        // The opener takes only the store pattern and fills it with this application's identifier.
        GetWorld().Service<engine::UrlOpener>().OpenStorePage(UrlMarket);
    }
    OnCloseUI();
}

void PopupRateFiveStarUI::BtnClose_Click() { OnCloseUI(); }

}  // namespace Upright
