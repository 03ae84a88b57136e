#pragma once

namespace engine {
class UiSystem;
}

namespace Upright {

// The game's own menu icons, painted in code into the atlas "menu": "settings" (a gear),
// "vibration" (a phone between two wave marks), "sound" (a speaker with waves), "music" (a note)
// and "coin". White on transparent, so an Image tints them; 128 pixels square.
class MenuIcons {
  public:
    static constexpr const char* kAtlas = "menu";
    // Registers the atlas once per UI system; later calls do nothing.
    static void Register(engine::UiSystem& ui);
};

}  // namespace Upright
