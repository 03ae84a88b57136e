#pragma once

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/CameraView.h"
#include "game/controller/MapController.h"
#include "game/objects/InteractableObject.h"

namespace Upright::Testing {

// Where things land in the picture of the main camera, measured as a player sees the portrait
// screen: heights as shares of the screen from its top edge (0 top, 1 bottom), whole boxes by their
// eight corners.
class FramingProbe {
  public:
    static constexpr float kWidth = 720.0f;
    static constexpr float kHeight = 1280.0f;

    // A box of the world in the picture: its extent in pixels from the top left.
    struct Extent {
        float left = std::numeric_limits<float>::max();
        float right = std::numeric_limits<float>::lowest();
        float top = std::numeric_limits<float>::max();
        float bottom = std::numeric_limits<float>::lowest();
        bool inFront = true;

        bool Whole() const {
            return inFront && left >= 0.0f && right <= kWidth && top >= 0.0f && bottom <= kHeight;
        }
        // The share of the box's width inside the picture's left and right edges.
        float ShareAcross() const {
            if (!inFront || right <= left)
                return 0.0f;
            return std::clamp((std::min(right, kWidth) - std::max(left, 0.0f)) / (right - left), 0.0f, 1.0f);
        }
    };

    explicit FramingProbe(engine::World& world)
        : _view(engine::CameraView::From(engine::CameraView::MainCameraState(world), kWidth / kHeight)) {}

    // Share of the screen from its top edge at which a world point is drawn.
    float Height(const engine::Vec3& world) const {
        return 1.0f - _view.WorldToScreen(world, engine::Vec2(kWidth, kHeight)).y / kHeight;
    }

    Extent Of(const engine::BoxCollider& box) const {
        const engine::Transform& t = box.Owner().GetTransform();
        const engine::Vec3 half = box.Size() * 0.5f;
        Extent e;
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vec3 local =
                box.Center() + engine::Vec3(corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                                            corner & 4 ? half.z : -half.z);
            bool inFront = false;
            const engine::Vec2 p =
                _view.WorldToScreen(t.TransformPoint(local), engine::Vec2(kWidth, kHeight), &inFront);
            e.inFront = e.inFront && inFront;
            e.left = std::min(e.left, p.x);
            e.right = std::max(e.right, p.x);
            e.top = std::min(e.top, kHeight - p.y);
            e.bottom = std::max(e.bottom, kHeight - p.y);
        }
        return e;
    }

    // The solid box of a level object (its first collider that is not a trigger), if it has one.
    static const engine::BoxCollider* BoxOf(const InteractableObject& object) {
        std::vector<engine::BoxCollider*> boxes;
        object.Owner().GetComponentsInChildren<engine::BoxCollider>(boxes);
        for (const engine::BoxCollider* box : boxes)
            if (!box->IsTrigger())
                return box;
        return nullptr;
    }

    // The map's objects with a solid box, in the order of their x along the level.
    static std::vector<const engine::BoxCollider*> BoxesAlong(const MapController& map) {
        std::vector<const engine::BoxCollider*> boxes;
        for (const auto& handle : map.ListInteractableObjects())
            if (const InteractableObject* object = handle.Get())
                if (const engine::BoxCollider* box = BoxOf(*object))
                    boxes.push_back(box);
        std::sort(boxes.begin(), boxes.end(), [](const engine::BoxCollider* a, const engine::BoxCollider* b) {
            return a->Owner().GetTransform().Position().x < b->Owner().GetTransform().Position().x;
        });
        return boxes;
    }

    // The box under a point of the level (the one the bottle stands on), if any.
    static const engine::BoxCollider* BoxUnder(const MapController& map, const engine::Vec3& at) {
        const engine::BoxCollider* under = nullptr;
        for (const engine::BoxCollider* box : BoxesAlong(map)) {
            const engine::Vec3 centre = box->Owner().GetTransform().TransformPoint(box->Center());
            const engine::Vec3 half = box->Size() * box->Owner().GetTransform().LossyScale() * 0.5f;
            if (std::abs(at.x - centre.x) <= half.x && centre.y < at.y &&
                (!under || centre.y > under->Owner().GetTransform().Position().y))
                under = box;
        }
        return under;
    }

  private:
    engine::CameraView _view;
};

}  // namespace Upright::Testing
