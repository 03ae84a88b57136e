/*
 * Gathers the interactable objects found among the children of the map's element root into one
 * list, then answers the game flow from it. OnCreate fills the list and tags the end object. The
 * reset, start and nearest-object calls all walk that list, while the end queries read the end
 * object alone and fall back to neutral values without it.
 */
#include "game/controller/MapController.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/objects/FinishBonusObject.h"
#include "game/objects/InteractableObject.h"

namespace Upright {

void MapController::Describe(engine::TypeBuilder<MapController>& t) {
    t.Field("_mapElements", &MapController::_mapElements);
    t.Field("_endTag", &MapController::_endTag);
    t.Field("_endObject", &MapController::_endObject).Required();
}

void MapController::OnCreate() {
    LoadAllObjectInMap();
    if (_endObject) {
        _endObject->Owner().SetTag(_endTag);
    } else {
        // A missing end object is only reported, and the map stays usable: GetEndPos, EndObject
        // and FinishBonus each test the handle again and return a fallback.
        engine::Log::Error("MapController '" + Owner().Name() + "' has no end object");
    }
}

void MapController::LoadAllObjectInMap() {
    // Clearing first lets a repeated call rebuild the list instead of adding to it. Without an
    // element root the list is left empty.
    _listInteractableObjects.clear();
    if (!_mapElements)
        return;
    for (engine::SceneObject* child : _mapElements->Children()) {
        InteractableObject* object = child->GetComponent<InteractableObject>();
        if (!object)
            continue;
        // Compared by address, so an object reached twice is listed once and is not reset or
        // started twice.
        const bool listed = std::any_of(_listInteractableObjects.begin(), _listInteractableObjects.end(),
                                        [&](const auto& h) { return h.Get() == object; });
        if (!listed)
            _listInteractableObjects.emplace_back(object);
    }
}

void MapController::ReSetAllInteractableObj() {
    for (auto& object : _listInteractableObjects)
        if (object)
            object->ResetObject();
}

void MapController::StartAllInteractableObj() {
    for (auto& object : _listInteractableObjects)
        if (object)
            object->StartObject();
}

InteractableObject* MapController::GetNearObjectInPosition(const engine::Vec3& pos, bool skipMovementObj) {
    float best = std::numeric_limits<float>::max();
    InteractableObject* result = nullptr;
    for (auto& handle : _listInteractableObjects) {
        InteractableObject* object = handle.Get();
        // Handles whose object no longer exists stay in the list and are passed over here.
        if (!object)
            continue;
        if (skipMovementObj && object->IsMovementObj())
            continue;
        engine::SceneObject* centre = object->MainObjCenterPoint();
        if (!centre)
            continue;
        const float d = pos.x - centre->GetTransform().Position().x;
        // Only centres strictly behind pos count, and the smallest gap wins. With pos.x = 10 and
        // centres at 4, 8 and 12, d is 6, 2 and -2, so the object at 8 is returned. An equal gap
        // keeps the object listed earlier.
        if (d < best && d > 0.0f) {
            result = object;
            best = d;
        }
    }
    return result;
}

engine::Vec3 MapController::GetEndPos() const {
    return _endObject ? _endObject->GetTransform().Position() : engine::Vec3(0.0f);
}

engine::SceneObject* MapController::EndObject() const {
    return _endObject ? &_endObject->Owner() : nullptr;
}

float MapController::FinishBonus() const {
    // The bonus component is looked up on the end object's own scene object; a missing end object
    // and a missing component both give the factor 1, which leaves a product unchanged.
    const auto* finish = _endObject ? _endObject->Owner().GetComponent<FinishBonusObject>() : nullptr;
    return finish ? finish->MutilBonus() : 1.0f;
}

}  // namespace Upright
