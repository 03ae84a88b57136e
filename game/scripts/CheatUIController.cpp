/*
 * Connects a test menu's buttons and number fields to the save data, the advert managers, the UI
 * root and the game manager. Creation adds the listeners and closes the menu; each enabling
 * applies the two switches again and refills the numbers from the save. Typed text is parsed and
 * clamped into _coin and _level, which stay pending until a change button hands them on. The
 * switches, in contrast, act at once.
 */
#include "game/scripts/CheatUIController.h"

#include <charconv>
#include <optional>

#include "engine/ui/Image.h"
#include "game/manager/ApplicationLifetimeScope.h"
#include "game/manager/GameManager.h"
#include "sdk/ads/AdmobSdkAdsManager.h"
#include "sdk/ads/EditorAdsManager.h"
#include "sdk/save_data/SaveManager.h"
#include "sdk/ui/UIManager.h"

namespace Upright {
namespace {

using MorvaneSdk::GameTool::SaveData::SaveManager;

// The whole text as a 32-bit integer; none for an empty text, letters or a number out of range.
std::optional<int32_t> ParseInt32(const std::string& text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    // Parsing stops at the first character that doesn't fit: "12a" yields 12 with last short of
    // the end, so it is refused. A leading space or plus sign is refused too.
    const auto [last, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || last != end)
        return std::nullopt;
    return value;
}

}  // namespace

void CheatUIController::Describe(engine::TypeBuilder<CheatUIController>& t) {
    t.Field("_gameManager", &CheatUIController::_gameManager);
    t.Field("_btnOpenMenuCheat", &CheatUIController::_btnOpenMenuCheat);
    t.Field("_btnClose", &CheatUIController::_btnClose);
    t.Field("_menuPanel", &CheatUIController::_menuPanel);
    t.Field("_btnShowAds", &CheatUIController::_btnShowAds);
    t.Field("_showAdsOn", &CheatUIController::_showAdsOn);
    t.Field("_btnShowUI", &CheatUIController::_btnShowUI);
    t.Field("_showUIOn", &CheatUIController::_showUIOn);
    t.Field("_txtCoin", &CheatUIController::_txtCoin);
    t.Field("_btnChangeCoin", &CheatUIController::_btnChangeCoin);
    t.Field("_txtlevel", &CheatUIController::_txtlevel);
    t.Field("_btnChangeLevel", &CheatUIController::_btnChangeLevel);
}

// The hot-spot keeps taking taps with its picture gone.
void CheatUIController::OnCreate() {
    // A game manager set in content is kept; injection fills only an empty handle.
    if (!_gameManager)
        Inject(*this, GameScope::Global);
    if (_btnOpenMenuCheat)
        if (auto* image = _btnOpenMenuCheat->Owner().GetComponent<engine::Image>())
            image->SetColor(engine::Vec4(0.0f));
    RegisterClickEvent();
    _isShowAds = true;
    _isShowUI = true;
    Show(_menuPanel, false);
}

// Numbers typed but not applied are lost here, replaced by the saved ones. Without a save manager
// the coin shows 0 and the level is raised to 1 by SetLevel.
void CheatUIController::OnEnable() {
    SetShowAds(_isShowAds);
    SetShowUI(_isShowUI);
    const SaveManager* save = SaveManager::Instance();
    SetCoin(save ? save->GameData().Coin : 0);
    SetLevel(save ? save->GameData().Level : 0);
}

// The listeners capture this as a raw pointer, so they must be gone before the component is.
void CheatUIController::OnDestroy() {
    RemoveClickEvent();
}

void CheatUIController::RegisterClickEvent() {
    const std::pair<engine::Handle<engine::Button>, void (CheatUIController::*)()> clicks[] = {
        {_btnOpenMenuCheat, &CheatUIController::BtnOpenMenuCheat_Click},
        {_btnClose, &CheatUIController::BtnClose_Click},
        {_btnShowAds, &CheatUIController::BtnShowAds_Click},
        {_btnShowUI, &CheatUIController::BtnShowUI_Click},
        {_btnChangeCoin, &CheatUIController::BtnChangeCoin_Click},
        {_btnChangeLevel, &CheatUIController::BtnChangeLevel_Click},
    };
    // Each button is stored with its listener's id because removal needs both. Buttons left unset
    // in content are skipped, so a partial panel still works.
    for (const auto& [button, handler] : clicks)
        if (button)
            _clicks.push_back(
                {button, button->OnClick().AddListener([this, handler] { (this->*handler)(); })});
    if (_txtCoin)
        _coinChanged =
            _txtCoin->OnValueChanged().AddListener([this](const std::string& v) { TxtCoin_Change(v); });
    if (_txtlevel)
        _levelChanged =
            _txtlevel->OnValueChanged().AddListener([this](const std::string& v) { TxtLevel_Change(v); });
}

void CheatUIController::RemoveClickEvent() {
    // The handle is tested again, as a button may have been destroyed before this panel.
    for (const Wiring& wiring : _clicks)
        if (wiring.button)
            wiring.button->OnClick().RemoveListener(wiring.id);
    _clicks.clear();
    if (_txtCoin)
        _txtCoin->OnValueChanged().RemoveListener(_coinChanged);
    if (_txtlevel)
        _txtlevel->OnValueChanged().RemoveListener(_levelChanged);
}

void CheatUIController::Show(const engine::Handle<engine::SceneObject>& object, bool show) {
    if (object)
        object->SetActive(show);
}

// The flag is the inverse of cheat mode: showing adverts means cheat mode off. Whichever managers
// exist are told, and the flag is kept even when there is none.
void CheatUIController::SetShowAds(bool showAds) {
    _isShowAds = showAds;
    Show(_showAdsOn, showAds);
    // The live manager hides or asks for the banner as cheat mode changes; the offline one stands in
    // for it in the screens' tests and has no banner.
    if (auto* live = MorvaneSdk::GameTool::Ads::AdmobSdkAdsManager::Instance())
        live->SetIsCheatMode(!showAds);
    if (auto* offline = MorvaneSdk::GameTool::Ads::EditorAdsManager::Instance())
        offline->IsCheatMode = !showAds;
}

void CheatUIController::SetShowUI(bool showUI) {
    _isShowUI = showUI;
    Show(_showUIOn, showUI);
    // Looked up on every call, so no pointer to the manager is held; without one only the flag and
    // its marker change.
    if (auto* ui = MorvaneSdk::UI::UIManager::Instance())
        Show(ui->UIContent, showUI);
}

void CheatUIController::SetCoin(int32_t coin) {
    // Negative totals become 0, so typing -5 shows 0.
    _coin = coin < 0 ? 0 : coin;
    // Written without notifying, since a notification would come back through TxtCoin_Change into
    // this method.
    if (_txtCoin)
        _txtCoin->SetTextWithoutNotify(std::to_string(_coin));
}

void CheatUIController::SetLevel(int32_t level) {
    // Levels start at 1 here: 0 and negative numbers become 1, while 2 and above pass unchanged.
    _level = level >= 2 ? level : 1;
    if (_txtlevel)
        _txtlevel->SetTextWithoutNotify(std::to_string(_level));
}

void CheatUIController::BtnOpenMenuCheat_Click() {
    Show(_menuPanel, true);
}

void CheatUIController::BtnClose_Click() {
    Show(_menuPanel, false);
}

void CheatUIController::BtnShowAds_Click() {
    SetShowAds(!_isShowAds);
}

void CheatUIController::BtnShowUI_Click() {
    SetShowUI(!_isShowUI);
}

void CheatUIController::TxtCoin_Change(const std::string& value) {
    // Refused text leaves _coin as it was and stays in the field, so the change button then
    // applies the last accepted number, not the text on screen.
    if (const auto coin = ParseInt32(value))
        SetCoin(*coin);
}

void CheatUIController::TxtLevel_Change(const std::string& value) {
    // Works like the coin field: an emptied field keeps the previous level pending.
    if (const auto level = ParseInt32(value))
        SetLevel(*level);
}

void CheatUIController::BtnChangeCoin_Click() {
    if (SaveManager* save = SaveManager::Instance())
        save->ChangeCoin(_coin);
}

// The level counts the completed levels, so the level shown is played by storing one less; the
// save file is written later by the normal flow.
void CheatUIController::BtnChangeLevel_Click() {
    // SetLevel keeps _level at 1 or more, so the stored count doesn't go below 0; showing 7 stores
    // 6.
    if (SaveManager* save = SaveManager::Instance())
        save->GameData().Level = _level - 1;
    // Comes after the store so that the new count is in place when the load begins. Without a save
    // manager the load is still requested, with no count changed.
    if (_gameManager)
        _gameManager->LoadNewLevel();
}

}  // namespace Upright
