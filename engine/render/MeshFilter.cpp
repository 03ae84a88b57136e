/*
 * Turns a shape description held in fields into a mesh shared through the world's MeshCache. On
 * creation the filter asks DescribedMesh, which writes the shape and its values into a text key
 * and hands the cache that key together with Build as the way to make the mesh. A mesh already set
 * takes precedence over the description throughout. Build can end in a null mesh, so users of the
 * filter must cope with having none.
 */
#include "engine/render/MeshFilter.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshCache.h"
#include "engine/render/MeshFactory.h"

namespace engine {
namespace {

constexpr int kMaxSegments = 256;

// Hexadecimal floating point writes the value exactly, so two sizes that differ only in the last
// bit still get different keys; rounded decimals could merge them. The comma keeps neighbouring
// numbers apart.
void AppendNumber(std::string& out, float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%a,", static_cast<double>(value));
    out += buffer;
}

bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void MeshFilter::Describe(TypeBuilder<MeshFilter>& t) {
    t.Field("_shape", &MeshFilter::_shape);
    t.Field("_size", &MeshFilter::_size);
    t.Field("_bevel", &MeshFilter::_bevel);
    t.Field("_segments", &MeshFilter::_segments);
    t.Field("_profile", &MeshFilter::_profile);
    t.Field("_capBottom", &MeshFilter::_capBottom);
    t.Field("_capTop", &MeshFilter::_capTop);
}

// The fields stay as they are: a mesh set before creation makes OnCreate skip the description, and
// setting null lets DescribedMesh go back to it.
void MeshFilter::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
    _mesh = std::move(mesh);
}

void MeshFilter::OnCreate() {
    if (_shape == MeshShape::None || _mesh)
        return;
    _mesh = DescribedMesh();
}

std::shared_ptr<const Mesh> MeshFilter::DescribedMesh() const {
    if (_mesh)
        return _mesh;
    if (_shape == MeshShape::None)
        return nullptr;
    // Only what the shape reads goes into the description, so equal shapes share a mesh.
    std::string description = std::to_string(static_cast<int>(_shape)) + ":";
    const bool round = _shape == MeshShape::Cylinder || _shape == MeshShape::Cone ||
                       _shape == MeshShape::Sphere || _shape == MeshShape::Lathe;
    // A Box of size 1, 1, 1 has enum value 1, so its key is "1:", three times the text for 1, then
    // zero for the bevel and "0:" for the segments.
    for (int i = 0; i < 3; ++i)
        AppendNumber(description, _shape == MeshShape::Lathe ? 0.0f : _size[i]);
    AppendNumber(description, _shape == MeshShape::BeveledBox ? _bevel : 0.0f);
    description += std::to_string(round ? _segments : 0) + ":";
    if (_shape == MeshShape::Lathe) {
        for (const Vec2& p : _profile) {
            AppendNumber(description, p.x);
            AppendNumber(description, p.y);
        }
        description += std::string(_capBottom ? "b" : "") + (_capTop ? "t" : "");
    }
    // The callback captures this filter, so it may only run while the filter is alive.
    return GetWorld().Service<MeshCache>().Get(description, [this] { return Build(); });
}

std::shared_ptr<const Mesh> MeshFilter::Build() const {
    const std::string where = "MeshFilter on '" + Owner().Name() + "': ";
    bool finite = Finite(_size) && std::isfinite(_bevel);
    for (const Vec2& p : _profile)
        finite = finite && std::isfinite(p.x) && std::isfinite(p.y);
    // Tested before the clamp below, because a comparison with zero would let NaN and positive
    // infinity through.
    if (!finite) {
        Log::Warning(where + "a size or profile value is not a finite number; no mesh");
        return nullptr;
    }
    if (_segments < 3 || _segments > kMaxSegments)
        Log::Warning(where + "_segments " + std::to_string(_segments) + " is outside 3..256; clamped");
    // Negative sizes become 0, so no shape gets a negative extent or radius.
    const Vec3 size = glm::max(_size, Vec3(0.0f));
    switch (_shape) {
        case MeshShape::Box:
            return std::make_shared<const Mesh>(MeshFactory::Box(size));
        case MeshShape::BeveledBox:
            return std::make_shared<const Mesh>(MeshFactory::BeveledBox(size, _bevel));
        case MeshShape::Cylinder:
            // _size.x is a diameter, so 1.2 gives a radius of 0.6.
            return std::make_shared<const Mesh>(MeshFactory::Cylinder(size.x * 0.5f, size.y, _segments));
        case MeshShape::Cone:
            return std::make_shared<const Mesh>(MeshFactory::Cone(size.x * 0.5f, size.y, _segments));
        case MeshShape::Sphere:
            return std::make_shared<const Mesh>(MeshFactory::Sphere(size.x * 0.5f, _segments));
        case MeshShape::Quad:
            return std::make_shared<const Mesh>(MeshFactory::Quad(Vec2(size.x, size.y)));
        case MeshShape::Lathe:
            if (_profile.size() < 2) {
                Log::Warning(where + "a Lathe needs at least two _profile points; no mesh");
                return nullptr;
            }
            return std::make_shared<const Mesh>(MeshFactory::Lathe(_profile, _segments, _capBottom, _capTop));
        case MeshShape::None:
            break;
    }
    Log::Warning(where + "_shape " + std::to_string(static_cast<int>(_shape)) +
                 " is not a known shape; no mesh");
    return nullptr;
}

}  // namespace engine
