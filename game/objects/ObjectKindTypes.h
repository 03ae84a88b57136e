#pragma once

namespace engine {
class TypeRegistry;
}

namespace Upright {

// Registers the level object kinds (rotating block, fan, toaster, moving platform, tutorial zone) and
// the ease names their fields use.
void RegisterObjectKindTypes(engine::TypeRegistry& registry);

}  // namespace Upright
