#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/gl/GlApi.h"

namespace engine {

// The vertex of geometry built on the CPU every frame: particles, trails, labels, shadow blobs.
struct SpriteVertex {
    Vec3 position;
    Vec2 uv;
    Vec4 color;
};

// A vertex buffer refilled every frame with unindexed triangles. The CPU-side list keeps its
// capacity between frames and the GPU buffer only grows, so a steady frame allocates nothing.
class StreamBuffer {
  public:
    explicit StreamBuffer(const GlApi& gl);
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    void Clear() { _vertices.clear(); }
    std::vector<SpriteVertex>& Vertices() { return _vertices; }
    uint32_t Size() const { return uint32_t(_vertices.size()); }
    // Sends the list to the GPU; call once after the frame's geometry is built.
    void Upload();
    void Draw(uint32_t first, uint32_t count) const;

  private:
    const GlApi& _gl;
    GLuint _vao = 0;
    GLuint _vbo = 0;
    size_t _capacity = 0;  // vertices the GPU buffer holds
    std::vector<SpriteVertex> _vertices;
};

}  // namespace engine
