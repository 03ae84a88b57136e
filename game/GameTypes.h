#pragma once

namespace engine {
class TypeRegistry;
}

namespace Upright {

// Registers every component, data asset, record and enum of the game under the name content files
// use. The game's content can only name what is registered here.
void RegisterGameTypes(engine::TypeRegistry& registry);

}  // namespace Upright
