#pragma once

namespace engine {
class TypeRegistry;
}

namespace Upright {

// Registers the content databases and their records under the names content files use.
void RegisterDataTypes(engine::TypeRegistry& registry);

}  // namespace Upright
