/*
 * Streams CPU-built sprite vertices to the GPU. The vertex layout is recorded once at
 * construction; each frame the caller clears and fills the list, uploads it, then draws ranges of
 * it with a shader program already in use.
 */
#include "engine/render/gl/StreamBuffer.h"

#include <algorithm>
#include <cstddef>

namespace engine {

// The vertex array records the buffer bound at each attribute call, so both must be bound before
// the layout is described.
StreamBuffer::StreamBuffer(const GlApi& gl) : _gl(gl) {
    _gl.GenVertexArrays(1, &_vao);
    _gl.GenBuffers(1, &_vbo);
    _gl.BindVertexArray(_vao);
    _gl.BindBuffer(GL_ARRAY_BUFFER, _vbo);
    const auto stride = GLsizei(sizeof(SpriteVertex));
    _gl.EnableVertexAttribArray(0);
    _gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
    _gl.EnableVertexAttribArray(1);
    _gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
    _gl.EnableVertexAttribArray(2);
    _gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
    _gl.BindVertexArray(0);
}

StreamBuffer::~StreamBuffer() {
    _gl.DeleteBuffers(1, &_vbo);
    _gl.DeleteVertexArrays(1, &_vao);
}

void StreamBuffer::Upload() {
    if (_vertices.empty())
        return;
    _gl.BindBuffer(GL_ARRAY_BUFFER, _vbo);
    // Doubling keeps reallocations rare: from 100, a list of 101 grows the capacity to 200, and
    // one of 500 to 500.
    if (_vertices.size() > _capacity)
        _capacity = std::max(_vertices.size(), _capacity * 2);
    // A fresh store each frame: the driver need not wait for the last frame's draws to finish.
    _gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(_capacity * sizeof(SpriteVertex)), nullptr, GL_STREAM_DRAW);
    _gl.BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(_vertices.size() * sizeof(SpriteVertex)),
                      _vertices.data());
}

// Range and count are in vertices, six per quad. The vertex array stays bound afterwards.
void StreamBuffer::Draw(uint32_t first, uint32_t count) const {
    if (count == 0)
        return;
    _gl.BindVertexArray(_vao);
    _gl.DrawArrays(GL_TRIANGLES, GLint(first), GLsizei(count));
}

}  // namespace engine
