/*
 * Enters the render module's types into a TypeRegistry under fixed names: first the MeshShape
 * enum, then the record types, the Material data asset and the components. It keeps no state of
 * its own and writes only to the registry it is given.
 */
#include "engine/render/RegisterRenderTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/render/Animator.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Environment.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& registry) {
    // These names are the text content uses for _shape, as in "Box". A new shape needs an entry
    // here as well as a case in MeshFilter::Build.
    registry.RegisterEnum<MeshShape>("MeshShape", {{"None", MeshShape::None},
                                                   {"Box", MeshShape::Box},
                                                   {"BeveledBox", MeshShape::BeveledBox},
                                                   {"Cylinder", MeshShape::Cylinder},
                                                   {"Cone", MeshShape::Cone},
                                                   {"Sphere", MeshShape::Sphere},
                                                   {"Quad", MeshShape::Quad},
                                                   {"Lathe", MeshShape::Lathe}});
    registry.RegisterRecord<MaterialFloat>("MaterialFloat");
    registry.RegisterRecord<MaterialColor>("MaterialColor");
    registry.RegisterRecord<MaterialInt>("MaterialInt");
    registry.RegisterRecord<AnimationKey>("AnimationKey");
    registry.RegisterRecord<AnimatorState>("AnimatorState");
    registry.RegisterDataAsset<Material>("Material");
    // The string is the "type" that content names, so changing it breaks existing content even if
    // the class keeps its name.
    registry.RegisterComponent<MeshFilter>("MeshFilter");
    registry.RegisterComponent<MeshRenderer>("MeshRenderer");
    registry.RegisterComponent<Animator>("Animator");
    registry.RegisterComponent<ParticleEffect>("ParticleEffect");
    registry.RegisterComponent<TrailRenderer>("TrailRenderer");
    registry.RegisterComponent<DirectionalLight>("DirectionalLight");
    registry.RegisterComponent<Environment>("Environment");
    registry.RegisterComponent<TextMesh>("TextMesh");
}

}  // namespace engine
