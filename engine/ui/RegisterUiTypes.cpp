#include "engine/assets/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterUiTypes(TypeRegistry& registry) {
    registry.RegisterEnum<TextAlignment>(
        "TextAlignment",
        {{"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right}});
    registry.RegisterComponent<Text>("Text");
}

}  // namespace engine
