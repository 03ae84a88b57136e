/*
 * Steps by speed times frame time, so the pace does not depend on frame rate: speed -2 over 0.02 s
 * moves -0.04.
 */
#include "game/objects/MoveObject.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Upright {

void MoveObject::Describe(engine::TypeBuilder<MoveObject>& t) {
    t.Field("speed", &MoveObject::speed);
}

void MoveObject::OnUpdate() {
    const auto step = static_cast<float>(speed * GetWorld().GetTime().DeltaTime());
    GetTransform().Translate(engine::Vec3(step, 0.0f, 0.0f));
}

}  // namespace Upright
