#pragma once

#include <memory>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

enum class MeshShape { None, Box, BeveledBox, Cylinder, Cone, Sphere, Quad, Lathe };

// Gives its object a mesh. As content it names a generated shape and its size:
//
//     {"type": "MeshFilter", "fields": {"_shape": "Box", "_size": [1.2, 1.0, 1.6]}}
//     {"type": "MeshFilter", "fields": {"_shape": "Lathe", "_segments": 16,
//                                       "_profile": [[0.2, -0.5], [0.2, 0.2], [0.08, 0.45]]}}
//
// _size is the full box (Box, BeveledBox), or (diameter, height, -) for Cylinder and Cone, the
// diameter in x for Sphere, (width, height) for Quad. _bevel for BeveledBox; _segments around
// (default 16); _profile for Lathe, (radius, y) from the bottom up, with _capBottom / _capTop.
// Filters with equal descriptions share one mesh. The mesh is made when the component is created.
class MeshFilter : public Component {
  public:
    static void Describe(TypeBuilder<MeshFilter>& t);

    // None until created, or when the shape is None.
    const std::shared_ptr<const Mesh>& SharedMesh() const { return _mesh; }
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh);
    // The mesh the description gives, also before the component is created (an object that was
    // never shown): SharedMesh once there is one, else the world's shared mesh of that description.
    std::shared_ptr<const Mesh> DescribedMesh() const;

  protected:
    void OnCreate() override;

  private:
    std::shared_ptr<const Mesh> Build() const;

    MeshShape _shape = MeshShape::None;
    Vec3 _size{1.0f};
    float _bevel = 0.1f;
    int _segments = 16;
    std::vector<Vec2> _profile;
    bool _capBottom = true;
    bool _capTop = true;

    std::shared_ptr<const Mesh> _mesh;
};

}  // namespace engine
