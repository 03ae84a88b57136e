/*
 * Drives the skin shop through touches and reports each result as a line of text. The public steps
 * find the shop on show, choose a button and pass it to Press, which touches the button's centre
 * and steps the frames that handle it. They then read the shop's state again, because a delivered
 * touch does not prove that anything changed. Open has to succeed first, as the other steps fail
 * without a shop on show.
 */
#include "app/ShopSession.h"

#include "app/TutorialPointer.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/SkinItemUI.h"
#include "game/ui/SkinUI.h"
#include "game/ui/StartUI.h"
#include "sdk/save_data/SaveManager.h"

namespace Upright {
namespace {

// The first screen of this type whose object is active together with its parents, or null.
template <class Screen>
Screen* Shown(engine::World& world) {
    for (Screen* screen : world.FindComponents<Screen>())
        if (screen->Owner().ActiveInHierarchy())
            return screen;
    return nullptr;
}

// Reads 0 when there is no save manager.
int Coins() {
    const auto* save = MorvaneSdk::GameTool::SaveData::SaveManager::Instance();
    return save ? save->GameData().Coin : 0;
}

}  // namespace

ShopSession::ShopSession(engine::Harness& harness, std::ostream& out) : _harness(harness), _out(out) {}

SkinUI* ShopSession::Shop() const {
    return Shown<SkinUI>(_harness.GetWorld());
}

// A press and a release between two frames: the next frame reads the press, the one after the
// release, which is when a button clicks.
bool ShopSession::Press(const engine::Button* button) {
    if (!button)
        return false;
    // The button's place is measured after this wait, so the touch lands where the button is at
    // the moment of the press.
    WaitForTutorialPointer(_harness);
    const auto rect = _harness.GetWorld().Service<engine::UiSystem>().ScreenRect(button->Owner());
    if (!rect)
        return false;
    auto& input = _harness.GetWorld().Service<engine::Input>();
    input.PressFinger(0, rect->Center());
    input.ReleaseFinger(0);
    _harness.StepFrames(2);
    // True says only that the touch was delivered; whether the button acted is for the caller to
    // check.
    return true;
}

bool ShopSession::Open() {
    const StartUI* start = Shown<StartUI>(_harness.GetWorld());
    if (!start || !Press(start->SkinButton()) || !Shop()) {
        _out << "shop: the start screen's shop button opened no shop\n";
        return false;
    }
    _out << "shop: open, " << Coins() << " coins\n";
    return true;
}

bool ShopSession::Close() {
    SkinUI* shop = Shop();
    // The conditions run left to right, so the last Shop() looks again after the press and must
    // find none.
    if (!shop || !Press(shop->CloseButton()) || Shop())
        return false;
    _out << "shop: closed\n";
    return true;
}

bool ShopSession::ShowTab(bool skins) {
    SkinUI* shop = Shop();
    if (!shop || !Press(skins ? shop->SkinTabButton() : shop->TrailTabButton()))
        return false;
    const bool shown = shop->IsTabSkinSelected() == skins;
    _out << "shop: " << (skins ? "skins" : "trails") << (shown ? " shown" : " tab did not open") << '\n';
    return shown;
}

bool ShopSession::PressCell(int id) {
    SkinUI* shop = Shop();
    // The id is used as an index into the items of the tab on show, so it must lie from 0 to one
    // below their count.
    if (!shop || id < 0 || static_cast<size_t>(id) >= shop->ActiveItems().size())
        return false;
    const SkinItemUI* cell = shop->ActiveItems()[static_cast<size_t>(id)].Get();
    if (!cell || !Press(cell->ItemButton()))
        return false;
    _out << "shop: cell " << id << " pressed, marked " << MarkedCell() << '\n';
    return true;
}

int ShopSession::RandomUnlock(uint64_t maxFrames) {
    SkinUI* shop = Shop();
    if (!shop)
        return -1;
    const engine::Button* enabled = shop->RandomEnableButton();
    const bool affordable = enabled && enabled->Owner().ActiveInHierarchy();
    // When the enabled button is not active the disabled one is pressed instead, and the animation
    // check then decides whether anything ran.
    if (!Press(affordable ? enabled : shop->RandomDisableButton()) || !shop->IsRunAniRandomSkin()) {
        _out << "shop: random unlock did not run\n";
        return -1;
    }
    const double started = _harness.GetWorld().GetTime().GameTime();
    // A highlight still running after maxFrames also gives -1, without a line of output.
    if (!_harness.RunUntil([&] { return !shop->IsRunAniRandomSkin(); }, static_cast<int>(maxFrames)))
        return -1;
    // Read once the highlight has ended, because the cell marked at that point is the result.
    const int unlocked = MarkedCell();
    _out << "shop: random unlock gave " << (shop->IsTabSkinSelected() ? "skin " : "trail ") << unlocked << " after "
         << _harness.GetWorld().GetTime().GameTime() - started << " s, " << Coins() << " coins left\n";
    return unlocked;
}

bool ShopSession::FreeCoins() {
    SkinUI* shop = Shop();
    // Taken before the press so that the line can show both amounts. The return value does not
    // depend on the coins having risen.
    const int before = Coins();
    if (!shop || !Press(shop->AdsRewardButton()))
        return false;
    _out << "shop: free coins " << before << " -> " << Coins() << '\n';
    return true;
}

int ShopSession::MarkedCell() const {
    const SkinUI* shop = Shop();
    const SkinItemUI* current = shop ? shop->CurrentItem() : nullptr;
    return current ? current->ID() : -1;
}

}  // namespace Upright
