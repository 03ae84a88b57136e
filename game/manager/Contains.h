#pragma once

namespace Upright {

// The names of the game's scenes. Loaders address scenes by reference; these names are for code
// that has to tell the scenes apart.
struct Contains {
    static constexpr const char* UI_SCENE = "UI_Scene";
    static constexpr const char* GAMEPLAY_SCENE = "Gameplay_Scene";
    static constexpr const char* GAMEPLAY_NORMAL_MODE_SCENE = "Gameplay_Normal_Scene";
    static constexpr const char* GAMEPLAY_BONUS_MODE_SCENE = "Gameplay_Bonus_Scene";
};

}  // namespace Upright
