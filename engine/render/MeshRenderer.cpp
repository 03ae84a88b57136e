/*
 * Joins a list of material slots with the mesh of the MeshFilter on the same object, and works out
 * the box that mesh fills in the world. _ownInstance runs parallel to _materials and tells which
 * slots hold a private copy; each method that writes a slot brings the two to the same length
 * first. A change of slot contents raises _slotsVersion, so a reader can compare numbers instead
 * of materials.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

namespace engine {

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
    t.Field("_materials", &MeshRenderer::_materials);
    t.Field("_castShadow", &MeshRenderer::_castShadow);
    t.Field("_static", &MeshRenderer::_static);
}

Material* MeshRenderer::SharedMaterial(size_t slot) const {
    return slot < _materials.size() ? _materials[slot].get() : nullptr;
}

Material* MeshRenderer::GetMaterial(size_t slot) {
    if (slot >= _materials.size())
        return nullptr;
    _ownInstance.resize(_materials.size(), false);
    if (!_ownInstance[slot]) {
        // An empty slot gets a default Material, so the result is null only for a slot out of
        // range.
        _materials[slot] = _materials[slot] ? _materials[slot]->Clone() : std::make_shared<Material>();
        _ownInstance[slot] = true;
        ++_slotsVersion;
    }
    return _materials[slot].get();
}

void MeshRenderer::SetSharedMaterial(size_t slot, std::shared_ptr<Material> material) {
    // Setting slot 3 of an empty list makes four slots, with 0 to 2 left null.
    if (slot >= _materials.size())
        _materials.resize(slot + 1);
    _ownInstance.resize(_materials.size(), false);
    _materials[slot] = std::move(material);
    _ownInstance[slot] = false;
    ++_slotsVersion;
}

void MeshRenderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _materials = std::move(materials);
    // Unlike resize, assign also resets the old flags, so the next GetMaterial copies the new
    // material.
    _ownInstance.assign(_materials.size(), false);
    ++_slotsVersion;
}

const Mesh* MeshRenderer::GetMesh() const {
    if (!_filter)
        _filter = Owner().GetComponent<MeshFilter>();
    return _filter ? _filter->SharedMesh().get() : nullptr;
}

Bounds MeshRenderer::WorldBounds() const {
    const Transform& transform = GetTransform();
    if (!GetMesh())
        return Bounds{transform.Position(), Vec3(0.0f)};
    return BoundsUnder(transform.LocalToWorld());
}

Bounds MeshRenderer::BoundsUnder(const glm::mat4& toWorld) const {
    const Mesh* mesh = GetMesh();
    if (!mesh)
        return Bounds{Vec3(toWorld[3]), Vec3(0.0f)};
    const Bounds& local = mesh->GetBounds();
    // A turned box needs all eight corners: extents of 1, 1, 1 turned 45 degrees about y become
    // about 1.41, 1, 1.41.
    Vec3 lo(0.0f), hi(0.0f);
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of the index picks one axis's side: corner 5 is binary 101, giving +x, -y, +z.
        Vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
        Vec3 p = Vec3(toWorld * Vec4(local.center + sign * local.extents, 1.0f));
        // The first corner replaces the zero start values, which would otherwise pull the origin
        // into the box.
        lo = corner == 0 ? p : glm::min(lo, p);
        hi = corner == 0 ? p : glm::max(hi, p);
    }
    return Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void MeshRenderer::OnCreate() {
    _ownInstance.resize(_materials.size(), false);
    _filter = Owner().GetComponent<MeshFilter>();
}

}  // namespace engine
