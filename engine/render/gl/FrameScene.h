#pragma once

#include <cstdint>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class CameraDirector;
class Component;
class DirectionalLight;
class Environment;
class Mesh;
class MeshRenderer;
class ParticleEffect;
class TextMesh;
class TrailRenderer;
class World;

// What one frame draws, gathered in a single walk over the world's objects. The lists keep their
// capacity from frame to frame.
struct FrameScene {
    struct Renderable {
        MeshRenderer* renderer;
        // The mesh as its filter holds it (the GPU copies watch it expire).
        const std::shared_ptr<const Mesh>* mesh;
    };

    std::vector<Renderable> renderables;
    std::vector<ParticleEffect*> particles;
    std::vector<TrailRenderer*> trails;
    std::vector<TextMesh*> labels;
    // The first live ones; none when the world has none.
    DirectionalLight* light = nullptr;
    Environment* environment = nullptr;
    CameraDirector* director = nullptr;

    // Live components only; a renderer counts when its object also has a mesh.
    void Collect(World& world);

  private:
    // What a component type is to the frame, found once per type (dynamic casts are costly to make
    // for every component of every object each frame).
    enum class Role : uint8_t {
        Other,
        Filter,
        Renderer,
        Particles,
        Trail,
        Label,
        Light,
        Environment,
        Director
    };
    Role RoleOf(const Component& component);
    void Clear();

    std::vector<std::pair<const std::type_info*, Role>> _roles;
};

}  // namespace engine
