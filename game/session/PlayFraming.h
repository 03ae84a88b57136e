#pragma once

#include <limits>
#include <string>
#include <vector>

#include "engine/camera/CameraState.h"
#include "engine/core/Math.h"
#include "engine/render/CameraView.h"

namespace engine {
class BoxCollider;
class World;
}  // namespace engine

namespace Upright {

class BottleController;
class InteractableObject;
class MapController;

// Where things of the level fall in a picture of the play camera, as a player sees the screen:
// heights as shares of the screen from its top edge (0 top, 1 bottom), boxes by their eight
// corners. The play area is the part of the screen the HUD (coins, buttons, the level bar and the
// finish's multiplier under it, down to 23% of a portrait screen) and a banner advert (at the bottom)
// leave free.
class PlayFraming {
  public:
    static constexpr float kHudBottom = 0.24f;
    static constexpr float kBannerTop = 0.92f;
    // Two single jumps from a standing bottle carry it 6 m on level tops (a little more downhill): the
    // object after the next is owed to the picture when it lies this close to the bottle. Further on,
    // beyond a double-jump gap, a portrait screen that keeps the band of play tall shows the next one.
    static constexpr float kTwoJumpsAhead = 6.5f;

    // A box of the world in the picture: its extent in pixels from the top left.
    struct Extent {
        float left = std::numeric_limits<float>::max();
        float right = std::numeric_limits<float>::lowest();
        float top = std::numeric_limits<float>::max();
        float bottom = std::numeric_limits<float>::lowest();
        bool inFront = true;
    };

    PlayFraming(const engine::CameraState& camera, float width, float height);
    // The picture the world's main camera shows now.
    static PlayFraming OfMainCamera(engine::World& world, float width, float height);
    // The picture of the gameplay scene's play camera once it has settled on the bottle as it stands
    // now (its damping still closes in on a bottle that has just landed); none without a play camera.
    static bool OfSettledPlayCamera(engine::World& world, float width, float height, PlayFraming& out);

    float Width() const { return _width; }
    float PictureHeight() const { return _height; }

    // Share of the screen from its top edge at which a world point is drawn.
    float Height(const engine::Vec3& world) const;
    Extent Of(const engine::BoxCollider& box) const;
    // The box lies in the picture, all of it.
    bool Whole(const Extent& e) const;
    // ... and in the play area.
    bool WholeInPlay(const Extent& e) const;
    // The share of the box's width inside the picture's left and right edges.
    float ShareAcross(const Extent& e) const;
    // The share of the box's picture (its extent's area) inside the play area.
    float ShareInPlay(const Extent& e) const;

    // The solid box of a level object (its first collider that is not a trigger), if it has one.
    static const engine::BoxCollider* BoxOf(const InteractableObject& object);
    // The bottle's live box (the worn skin's), if any.
    static const engine::BoxCollider* BoxOf(const BottleController& bottle);
    // The map's objects with a solid box, in the order of their x along the level.
    static std::vector<const engine::BoxCollider*> BoxesAlong(const MapController& map);
    // The box under a point of the level (the one the bottle stands on), if any.
    static const engine::BoxCollider* BoxUnder(const MapController& map, const engine::Vec3& at);
    // The boxes of the map whose centres lie further along x than `from`'s, nearest first.
    static std::vector<const engine::BoxCollider*> BoxesAhead(const MapController& map,
                                                              const engine::BoxCollider& from);

  private:
    engine::CameraView _view;
    float _width;
    float _height;
};

}  // namespace Upright
