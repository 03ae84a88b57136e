/*
 * Projects level points and boxes through one camera view onto a picture of a given size, and
 * measures how much of a box shows there. Of turns a box into a pixel extent, which the Whole and
 * Share methods then judge against the picture's edges or the play area. The static finders need
 * no camera: they pick colliders from the map or the bottle in world space, and their results can
 * be passed to Of. The collider pointers they return are borrowed from the scene.
 */
#include "game/session/PlayFraming.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/controller/BottleController.h"
#include "game/controller/MapController.h"
#include "game/manager/CameraManager.h"
#include "game/objects/InteractableObject.h"

namespace Upright {
namespace {

// Clamped at zero, so ranges that don't meet give no negative length.
float Overlap(float from, float to, float lo, float hi) {
    return std::max(0.0f, std::min(to, hi) - std::max(from, lo));
}

float CentreX(const engine::BoxCollider& box) {
    return box.Owner().GetTransform().TransformPoint(box.Center()).x;
}

}  // namespace

PlayFraming::PlayFraming(const engine::CameraState& camera, float width, float height)
    : _view(engine::CameraView::From(camera, width / height)), _width(width), _height(height) {}

PlayFraming PlayFraming::OfMainCamera(engine::World& world, float width, float height) {
    return PlayFraming(engine::CameraView::MainCameraState(world), width, height);
}

// The first rig with a play camera wins; `out` is left untouched when the result is false.
bool PlayFraming::OfSettledPlayCamera(engine::World& world, float width, float height, PlayFraming& out) {
    for (CameraManager* rig : world.FindComponents<CameraManager>()) {
        if (engine::VirtualCamera* camera = rig->PlayCamera()) {
            out = PlayFraming(camera->Settled(), width, height);
            return true;
        }
    }
    return false;
}

// Screen y grows upwards from the bottom edge, hence the flip.
float PlayFraming::Height(const engine::Vec3& world) const {
    return 1.0f - _view.WorldToScreen(world, engine::Vec2(_width, _height)).y / _height;
}

PlayFraming::Extent PlayFraming::Of(const engine::BoxCollider& box) const {
    const engine::Transform& t = box.Owner().GetTransform();
    const engine::Vec3 half = box.Size() * 0.5f;
    Extent e;
    // Each bit of `corner` picks the side on one axis: 5 (binary 101) is +x, -y, +z.
    for (int corner = 0; corner < 8; ++corner) {
        const engine::Vec3 local = box.Center() + engine::Vec3(corner & 1 ? half.x : -half.x,
                                                               corner & 2 ? half.y : -half.y,
                                                               corner & 4 ? half.z : -half.z);
        bool inFront = false;
        const engine::Vec2 p = _view.WorldToScreen(t.TransformPoint(local), engine::Vec2(_width, _height), &inFront);
        // One corner behind the camera clears the flag for good, though its point still widens the
        // extent; the judging methods therefore test the flag as well.
        e.inFront = e.inFront && inFront;
        e.left = std::min(e.left, p.x);
        e.right = std::max(e.right, p.x);
        e.top = std::min(e.top, _height - p.y);
        e.bottom = std::max(e.bottom, _height - p.y);
    }
    return e;
}

bool PlayFraming::Whole(const Extent& e) const {
    return e.inFront && e.left >= 0.0f && e.right <= _width && e.top >= 0.0f && e.bottom <= _height;
}

bool PlayFraming::WholeInPlay(const Extent& e) const {
    return Whole(e) && e.top >= kHudBottom * _height && e.bottom <= kBannerTop * _height;
}

// A box from -50 to 150 in a wider picture has 150 of its 200 pixels inside, so 0.75. The early
// return also keeps the division from a zero width.
float PlayFraming::ShareAcross(const Extent& e) const {
    if (!e.inFront || e.right <= e.left)
        return 0.0f;
    return Overlap(e.left, e.right, 0.0f, _width) / (e.right - e.left);
}

float PlayFraming::ShareInPlay(const Extent& e) const {
    if (!e.inFront || e.right <= e.left || e.bottom <= e.top)
        return 0.0f;
    // Share across times share down: half the width and half the height inside give 0.25.
    return ShareAcross(e) * Overlap(e.top, e.bottom, kHudBottom * _height, kBannerTop * _height) /
           (e.bottom - e.top);
}

const engine::BoxCollider* PlayFraming::BoxOf(const InteractableObject& object) {
    std::vector<engine::BoxCollider*> boxes;
    object.Owner().GetComponentsInChildren<engine::BoxCollider>(boxes);
    for (const engine::BoxCollider* box : boxes)
        if (!box->IsTrigger())
            return box;
    return nullptr;
}

// Unlike the level object's overload, this one also skips boxes that aren't live.
const engine::BoxCollider* PlayFraming::BoxOf(const BottleController& bottle) {
    std::vector<engine::BoxCollider*> boxes;
    bottle.Owner().GetComponentsInChildren<engine::BoxCollider>(boxes);
    for (const engine::BoxCollider* box : boxes)
        if (box->IsLive() && !box->IsTrigger())
            return box;
    return nullptr;
}

std::vector<const engine::BoxCollider*> PlayFraming::BoxesAlong(const MapController& map) {
    std::vector<const engine::BoxCollider*> boxes;
    // Handles whose object is gone and objects without a solid box are left out.
    for (const auto& handle : map.ListInteractableObjects())
        if (const InteractableObject* object = handle.Get())
            if (const engine::BoxCollider* box = BoxOf(*object))
                boxes.push_back(box);
    std::sort(boxes.begin(), boxes.end(),
              [](const engine::BoxCollider* a, const engine::BoxCollider* b) { return CentreX(*a) < CentreX(*b); });
    return boxes;
}

const engine::BoxCollider* PlayFraming::BoxUnder(const MapController& map, const engine::Vec3& at) {
    const engine::BoxCollider* under = nullptr;
    float underY = 0.0f;
    for (const engine::BoxCollider* box : BoxesAlong(map)) {
        const engine::Transform& t = box->Owner().GetTransform();
        const engine::Vec3 centre = t.TransformPoint(box->Center());
        // The half size is scaled by hand here because it doesn't pass through TransformPoint;
        // rotation is not considered.
        const engine::Vec3 half = box->Size() * t.LossyScale() * 0.5f;
        // Of the boxes spanning the point's x with their centre below it, the highest centre wins;
        // z is ignored.
        if (std::abs(at.x - centre.x) <= half.x && centre.y < at.y && (!under || centre.y > underY)) {
            under = box;
            underY = centre.y;
        }
    }
    return under;
}

std::vector<const engine::BoxCollider*> PlayFraming::BoxesAhead(const MapController& map,
                                                                const engine::BoxCollider& from) {
    std::vector<const engine::BoxCollider*> ahead;
    // The small margin keeps `from` itself out; the order comes from BoxesAlong.
    for (const engine::BoxCollider* box : BoxesAlong(map))
        if (CentreX(*box) > CentreX(from) + 1e-3f)
            ahead.push_back(box);
    return ahead;
}

}  // namespace Upright
