#pragma once

#include <memory>
#include <string>

#include "engine/ui/SpriteAtlas.h"

namespace engine {
class SceneObject;
class UiSystem;
}  // namespace engine

namespace Upright {

class BottleController;
class SkinDatabase;

// The shop's pictures, drawn by the game from the items themselves: each skin's icon is its own
// bottle (the meshes of its parts, lathe profiles and caps, in their materials' colours, the glass
// see-through over the liquid) and each trail's its own ribbon (its widths and colours, with the
// sparkles of its particles). The sprites are named by the database's Icon keys ("sprites/skins/
// skin_00" is sprite "skins/skin_00" of atlas "sprites"), beside the shop's glyphs "shop/lock",
// "shop/play" and "shop/coin".
class ItemIcons {
  public:
    static constexpr const char* kAtlasName = "sprites";
    static constexpr int kIconSize = 128;
    static constexpr int kGlyphSize = 64;

    // Draws every icon and glyph into a new atlas and registers it with the UI (replacing one of
    // the same name). Items whose Icon key names another atlas, or that the bottle lacks, are left
    // out with a warning.
    static std::shared_ptr<engine::SpriteAtlas> Register(engine::UiSystem& ui, const BottleController& bottle,
                                                         const SkinDatabase& database);
    static std::shared_ptr<engine::SpriteAtlas> Paint(const BottleController& bottle, const SkinDatabase& database);

    // One picture, RGBA bytes with rows from the top, kIconSize square.
    static std::vector<uint8_t> PaintSkin(const engine::SceneObject& skin);
    static std::vector<uint8_t> PaintTrail(const engine::SceneObject& trail);
};

}  // namespace Upright
