/*
 * Walks the world's objects once per call and sorts their components into the lists and single
 * pointers that the renderer reads for a frame. Collect empties the previous results, asks RoleOf
 * what each component is, and files it by the answer. RoleOf keeps its answers in _roles, which
 * Clear leaves alone, so the casts are paid for once per type. The gathered pointers own nothing
 * and hold only while the world keeps the components.
 */
#include "engine/render/gl/FrameScene.h"

#include "engine/camera/CameraDirector.h"
#include "engine/core/World.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Environment.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

namespace {

template <class T>
bool Is(const Component& c) {
    return dynamic_cast<const T*>(&c) != nullptr;
}

}  // namespace

void FrameScene::Clear() {
    renderables.clear();
    particles.clear();
    trails.clear();
    labels.clear();
    light = nullptr;
    environment = nullptr;
    director = nullptr;
}

FrameScene::Role FrameScene::RoleOf(const Component& c) {
    // On a reference to a polymorphic object, typeid gives the concrete type, so a subclass gets
    // its own entry with the role of the base that the casts find.
    const std::type_info* type = &typeid(c);
    // Compared by address: should one type have two type_info objects, it merely gets a second
    // entry with the same role.
    for (const auto& [known, role] : _roles)
        if (known == type)
            return role;
    Role role = Role::Other;
    if (Is<MeshFilter>(c))
        role = Role::Filter;
    else if (Is<MeshRenderer>(c))
        role = Role::Renderer;
    else if (Is<ParticleEffect>(c))
        role = Role::Particles;
    else if (Is<TrailRenderer>(c))
        role = Role::Trail;
    else if (Is<TextMesh>(c))
        role = Role::Label;
    else if (Is<DirectionalLight>(c))
        role = Role::Light;
    else if (Is<Environment>(c))
        role = Role::Environment;
    else if (Is<CameraDirector>(c))
        role = Role::Director;
    // Other is stored too, so types the frame ignores are not cast again.
    _roles.emplace_back(type, role);
    return role;
}

void FrameScene::Collect(World& world) {
    Clear();
    world.ForEachObject([this](SceneObject& object) {
        MeshRenderer* renderer = nullptr;
        const MeshFilter* filter = nullptr;
        for (const auto& owned : object.Components()) {
            Component* c = owned.get();
            const Role role = RoleOf(*c);
            // Handled before the liveness test, so a filter that is not live still supplies its
            // mesh.
            if (role == Role::Filter) {
                if (!filter)
                    filter = static_cast<const MeshFilter*>(c);
                continue;
            }
            if (role == Role::Other || !c->IsLive())
                continue;
            switch (role) {
                case Role::Renderer:
                    if (!renderer)
                        renderer = static_cast<MeshRenderer*>(c);
                    break;
                case Role::Particles:
                    particles.push_back(static_cast<ParticleEffect*>(c));
                    break;
                case Role::Trail:
                    trails.push_back(static_cast<TrailRenderer*>(c));
                    break;
                case Role::Label:
                    labels.push_back(static_cast<TextMesh*>(c));
                    break;
                case Role::Light:
                    if (!light)
                        light = static_cast<DirectionalLight*>(c);
                    break;
                case Role::Environment:
                    if (!environment)
                        environment = static_cast<Environment*>(c);
                    break;
                case Role::Director:
                    if (!director)
                        director = static_cast<CameraDirector*>(c);
                    break;
                default:
                    break;
            }
        }
        // Decided after the inner loop, since renderer and filter may come in either order.
        if (renderer && filter && filter->SharedMesh())
            renderables.push_back({renderer, &filter->SharedMesh()});
    });
}

}  // namespace engine
