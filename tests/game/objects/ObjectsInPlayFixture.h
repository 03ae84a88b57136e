#pragma once

#include <string>

#include "engine/assets/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/game/flow/GameplayFixture.h"

namespace Upright::Testing {

// The shipped gameplay scene in Play, with shipped object prefabs placed beyond the level.
struct ObjectsInPlayFixture : GameplayFixture {
    ObjectsInPlayFixture() {
        if (!loaded || !RunUntilStartScreen())
            return;
        harness.StepFrames(30);
        game->ChangeGameState(GameState::Play);
        ready = true;
    }
    // An instance of a shipped prefab, created where it stands (its start pose is taken at creation).
    engine::SceneObject* Place(const std::string& key, float x) {
        auto prefab = harness.Cache().Load<engine::Prefab>(key);
        if (!prefab)
            return nullptr;
        engine::SceneObject& spot = harness.GetWorld().CreateObject("Spot", nullptr);
        spot.GetTransform().SetPosition({x, 0.0f, 0.0f});
        return harness.Assets().Instantiate(*prefab.Value(), &spot);
    }
    bool ready = false;
};

}  // namespace Upright::Testing
