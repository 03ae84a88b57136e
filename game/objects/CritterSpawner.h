#pragma once

#include "engine/assets/AssetReference.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class SceneObject;
}

namespace Upright {

// Puts a scenery critter where its object stands, taken from the pool service once the critter's pool
// is ready, and gives it back when the object goes (with its level). The critter stays under its pool,
// so releasing the level never destroys it.
class CritterSpawner : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<CritterSpawner>& t);

    engine::SceneObject* Critter() const { return _critter.Get(); }

  protected:
    void OnUpdate() override;
    void OnDisable() override;

  private:
    engine::AssetReference _critterRef;
    engine::Handle<engine::SceneObject> _critter;
};

}  // namespace Upright
