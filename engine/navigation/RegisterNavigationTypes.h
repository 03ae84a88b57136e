#pragma once

namespace engine {

class TypeRegistry;

// Makes NavMeshSurface and NavMeshAgent (components) and their WalkableArea and NavMeshBuildSettings
// records readable from content files.
void RegisterNavigationTypes(TypeRegistry& registry);

}  // namespace engine
