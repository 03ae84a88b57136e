/*
 * Shows two lines of text at the top of the screen: the level number and a hint that follows the
 * game's state. Create builds a canvas object that survives scene loads, adds both texts and looks
 * up the game manager. From then on each late update calls Refresh, which compares the wanted text
 * with what is shown, so nothing has to notify the HUD of a change.
 */
#include "app/StandInHud.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/manager/GameManager.h"
#include "sdk/save_data/SaveManager.h"

namespace Upright {
namespace {

struct LineStyle {
    float fontSize;
    float offsetY;  // reference pixels below the top of the screen
    engine::Vec4 color;
    engine::Vec4 outline;
};
constexpr LineStyle kTitleStyle{72, 140, {1, 1, 1, 1}, {0.1f, 0.15f, 0.3f, 0.8f}};
constexpr LineStyle kHintStyle{50, 240, {1, 0.86f, 0.25f, 1}, {0.3f, 0.12f, 0.0f, 0.95f}};

engine::Text& AddText(engine::World& world, engine::SceneObject& parent, const std::string& name,
                      const LineStyle& style) {
    engine::SceneObject& object = world.CreateObject(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    // A band across the top of the screen, centred on the line's place.
    rect.SetAnchors(engine::Vec2(0.0f, 1.0f), engine::Vec2(1.0f, 1.0f));
    // The anchors span the full width, so a width delta of 0 makes the band as wide as its parent.
    // Its height is one and a half times the font size: 108 for the title's 72.
    rect.SetSizeDelta(engine::Vec2(0.0f, style.fontSize * 1.5f));
    // The anchors sit at the top edge and y grows upwards, so moving down takes a negative offset.
    rect.SetAnchoredPosition(engine::Vec2(0.0f, -style.offsetY));
    engine::Text& text = object.AddComponent<engine::Text>();
    text.SetFontSize(style.fontSize);
    text.SetColor(style.color);
    text.SetOutlineColor(style.outline);
    return text;
}

int ShownLevel() {
    auto* save = MorvaneSdk::GameTool::SaveData::SaveManager::Instance();
    // Without a save manager the level counts as 0 and the title reads "LEVEL 1".
    return (save ? save->GameData().Level : 0) + 1;  // levels count from 0, players from 1
}

}  // namespace

StandInHud& StandInHud::Create(engine::World& world) {
    engine::SceneObject& root = world.CreateObject("StandInHud");
    world.KeepAcrossSceneLoads(root);
    root.AddComponent<engine::Canvas>();
    StandInHud& hud = root.AddComponent<StandInHud>();
    hud._title = &AddText(world, root, "Title", kTitleStyle);
    hud._hint = &AddText(world, root, "Hint", kHintStyle);
    // The manager is looked up only here, so it should exist before the HUD is created; with none
    // found the hint stays empty.
    auto games = world.FindComponents<GameManager>();
    if (!games.empty())
        hud._game = games.front();
    // Fills both lines at once, so they are not blank until the first late update.
    hud.Refresh();
    return hud;
}

std::string StandInHud::Title() const {
    return _title ? _title->GetText() : std::string();
}

std::string StandInHud::Hint() const {
    return _hint ? _hint->GetText() : std::string();
}

const char* StandInHud::HintFor(GameState state) {
    switch (state) {
        case GameState::Start:
            return kTapToJump;
        case GameState::Win:
            return kNextLevel;
        case GameState::Lose:
            return kRetry;
        // These states are listed instead of using a default, which lets a compiler warn when a
        // new state is added without a choice here.
        case GameState::None:
        case GameState::Ready:
        case GameState::Play:
            break;
    }
    return "";
}

void StandInHud::OnLateUpdate() {
    Refresh();
}

// Lines are set only when they change: a new text is laid out again.
void StandInHud::Refresh() {
    const std::string title = "LEVEL " + std::to_string(ShownLevel());
    if (_title && _title->GetText() != title)
        _title->SetText(title);
    const std::string hint = _game ? HintFor(_game->GetGameState()) : "";
    if (_hint && _hint->GetText() != hint)
        _hint->SetText(hint);
}

}  // namespace Upright
