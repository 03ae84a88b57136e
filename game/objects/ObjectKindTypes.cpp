/*
 * Makes the object components known to the type registry under fixed names, together with the
 * names of the ease curves. The curves go in first, ahead of MovementObject, whose _moveEase field
 * has that type.
 */
#include "game/objects/ObjectKindTypes.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "game/objects/BoxRotateObject.h"
#include "game/objects/FanObject.h"
#include "game/objects/FanTell.h"
#include "game/objects/MovementObject.h"
#include "game/objects/ToasterObject.h"
#include "game/objects/TurnTell.h"
#include "game/objects/TutorialAreaActive.h"

namespace Upright {

namespace {

void RegisterEase(engine::TypeRegistry& registry) {
    // The enum may already be in the registry, from another caller or an earlier call; then it is
    // left as it stands.
    if (registry.FindEnum(typeid(engine::Ease)))
        return;
    std::vector<std::pair<std::string, engine::Ease>> names;
    // Relies on the ease values running from 0 to kEaseCount - 1 without gaps, so a curve added to
    // the enum is picked up here without a change.
    for (int i = 0; i < engine::kEaseCount; ++i) {
        const auto ease = static_cast<engine::Ease>(i);
        names.emplace_back(engine::ToString(ease), ease);
    }
    registry.RegisterEnum<engine::Ease>("Ease", std::move(names));
}

}  // namespace

void RegisterObjectKindTypes(engine::TypeRegistry& registry) {
    RegisterEase(registry);
    registry.RegisterComponent<BoxRotateObject>("BoxRotateObject");
    registry.RegisterComponent<FanObject>("FanObject");
    registry.RegisterComponent<ToasterObject>("ToasterObject");
    registry.RegisterComponent<MovementObject>("MovementObject");
    registry.RegisterComponent<TutorialAreaActive>("TutorialAreaActive");
    registry.RegisterComponent<TurnTell>("TurnTell");
    registry.RegisterComponent<FanTell>("FanTell");
}

}  // namespace Upright
