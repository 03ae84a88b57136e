#pragma once

#include <string>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

namespace Upright {

class InteractableObject;

// The root of a level map: gathers the map's objects once, resets and starts them for the game flow,
// tells where the level ends and finds where a revived bottle goes back.
class MapController : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<MapController>& t);

    void LoadAllObjectInMap();
    void ReSetAllInteractableObj();
    void StartAllInteractableObj();
    // The object whose centre point lies nearest behind pos along x (strictly smaller x), or none.
    InteractableObject* GetNearObjectInPosition(const engine::Vec3& pos, bool skipMovementObj);

    // World position of the end object; the origin when the map has none (an authoring fault).
    engine::Vec3 GetEndPos() const;
    engine::SceneObject* EndObject() const;
    // The coin multiplier of the finish; 1 when the map has no finish bonus.
    float FinishBonus() const;
    const std::vector<engine::Handle<InteractableObject>>& ListInteractableObjects() const {
        return _listInteractableObjects;
    }

  protected:
    void OnCreate() override;

  private:
    engine::Handle<engine::SceneObject> _mapElements;
    std::vector<engine::Handle<InteractableObject>> _listInteractableObjects;
    std::string _endTag;
    engine::Handle<InteractableObject> _endObject;
};

}  // namespace Upright
