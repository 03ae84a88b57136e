/*
 * Binds navigation records and components to the names content files use for them, so changing a
 * string here breaks content that still uses the old name.
 */
#include "engine/navigation/RegisterNavigationTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"

namespace engine {

void RegisterNavigationTypes(TypeRegistry& registry) {
    registry.RegisterRecord<WalkableArea>("WalkableArea");
    registry.RegisterRecord<NavMeshBuildSettings>("NavMeshBuildSettings");
    registry.RegisterComponent<NavMeshSurface>("NavMeshSurface");
    registry.RegisterComponent<NavMeshAgent>("NavMeshAgent");
}

}  // namespace engine
