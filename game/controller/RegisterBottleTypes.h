#pragma once

namespace engine {
class TypeRegistry;
}

namespace Upright {

// Makes BottleController, BottleAudioController and VibrationManager (under those names) readable
// from content files.
void RegisterBottleTypes(engine::TypeRegistry& registry);

}  // namespace Upright
