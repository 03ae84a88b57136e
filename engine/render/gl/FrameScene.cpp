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
#include "engine/ui/Text.h"

namespace engine {

namespace {

template <class T>
bool Take(Component* c, T*& first) {
    if (auto* typed = dynamic_cast<T*>(c)) {
        if (!first)
            first = typed;
        return true;
    }
    return false;
}

template <class T>
bool Add(Component* c, std::vector<T*>& list) {
    if (auto* typed = dynamic_cast<T*>(c)) {
        list.push_back(typed);
        return true;
    }
    return false;
}

}  // namespace

void FrameScene::Clear() {
    renderables.clear();
    particles.clear();
    trails.clear();
    labels.clear();
    texts.clear();
    light = nullptr;
    environment = nullptr;
    director = nullptr;
}

void FrameScene::Collect(World& world) {
    Clear();
    world.ForEachObject([this](SceneObject& object) {
        MeshRenderer* renderer = nullptr;
        const MeshFilter* filter = nullptr;
        for (const auto& owned : object.Components()) {
            Component* c = owned.get();
            if (!filter)
                filter = dynamic_cast<const MeshFilter*>(c);
            if (!c->IsLive())
                continue;
            if (Take(c, renderer) || Add(c, particles) || Add(c, trails) || Add(c, labels) || Add(c, texts) ||
                Take(c, light) || Take(c, environment) || Take(c, director))
                continue;
        }
        if (renderer && filter && filter->SharedMesh())
            renderables.push_back({renderer, &filter->SharedMesh()});
    });
}

}  // namespace engine
