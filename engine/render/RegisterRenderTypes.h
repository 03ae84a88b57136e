#pragma once

namespace engine {

class TypeRegistry;

// Registers the render module's components and data assets (Material, MeshFilter, MeshRenderer,
// Animator, ParticleEffect, TrailRenderer, DirectionalLight, Environment, TextMesh) under their
// class names.
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace engine
