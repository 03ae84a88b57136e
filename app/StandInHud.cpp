#include "app/StandInHud.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetCache.h"
#include "engine/assets/ContentValue.h"
#include "engine/assets/ReadContext.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/manager/GameManager.h"
#include "sdk/save_data/SaveManager.h"

namespace Upright {
namespace {

// Written as content would write them: the lines are placed through the Text's own content fields.
constexpr const char* kTitleFields =
    R"({"_fontSize": 72, "_anchor": [0.5, 1.0], "_offset": [0, -140], "_color": [1, 1, 1, 1],
        "_outlineColor": [0.1, 0.15, 0.3, 0.8]})";
constexpr const char* kHintFields =
    R"({"_fontSize": 50, "_anchor": [0.5, 1.0], "_offset": [0, -240], "_color": [1, 0.86, 0.25, 1],
        "_outlineColor": [0.3, 0.12, 0.0, 0.95]})";

int ShownLevel() {
    auto* save = MorvaneSdk::GameTool::SaveData::SaveManager::Instance();
    return (save ? save->GameData().Level : 0) + 1;  // levels count from 0, players from 1
}

}  // namespace

StandInHud& StandInHud::Create(engine::World& world) {
    engine::SceneObject& root = world.CreateObject("StandInHud");
    world.KeepAcrossSceneLoads(root);
    StandInHud& hud = root.AddComponent<StandInHud>();
    hud._title = &AddText(world, root, "Title", kTitleFields);
    hud._hint = &AddText(world, root, "Hint", kHintFields);
    auto games = world.FindComponents<GameManager>();
    if (!games.empty())
        hud._game = games.front();
    hud.Refresh();
    return hud;
}

engine::Text& StandInHud::AddText(engine::World& world, engine::SceneObject& parent, const std::string& name,
                                  const std::string& fields) {
    engine::SceneObject& object = world.CreateObject(name, &parent);
    engine::Text& text = object.AddComponent<engine::Text>();
    engine::TypeRegistry& registry = world.Service<engine::TypeRegistry>();
    // The lines are read as the Text type's content; a world whose content shows no text yet still
    // gets the HUD.
    if (!registry.FindComponent("Text"))
        registry.RegisterComponent<engine::Text>("Text");
    const engine::TypeRegistry::ComponentType* type = registry.FindComponent("Text");
    const nlohmann::json document = nlohmann::json::parse(fields);
    engine::ReadContext context(registry, world.Service<engine::AssetCache>(), false);
    if (!type || !type->description.ReadFields(context, engine::ContentValue(&document), &text))
        engine::Log::Warning("StandInHud: the line '" + name + "' keeps the default layout: " +
                             (type ? context.Error() : std::string("Text is not a registered type")));
    return text;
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
