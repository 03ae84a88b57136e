#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/gl/GlApi.h"

namespace engine {

class Mesh;

// The vertex the material shaders read.
struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec4 color;
};

// Indexed triangles in GPU buffers (a vertex array with its vertex and index buffers).
class GpuMesh {
  public:
    explicit GpuMesh(const GlApi& gl);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Replaces the contents.
    void Upload(const std::vector<MeshVertex>& vertices, const std::vector<uint32_t>& indices);
    // The mesh's vertices as they are (vertices lacking a normal or color get up / white).
    void Upload(const Mesh& mesh);
    // Binds and draws `count` indices from `first`.
    void Draw(uint32_t first, uint32_t count) const;
    uint32_t IndexCount() const { return _indexCount; }

  private:
    const GlApi& _gl;
    GLuint _vao = 0;
    GLuint _vbo = 0;
    GLuint _ibo = 0;
    uint32_t _indexCount = 0;
};

}  // namespace engine
