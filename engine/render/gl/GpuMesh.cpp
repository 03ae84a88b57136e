/*
 * Keeps an indexed triangle list in GPU buffers and draws ranges of it. The constructor records
 * the vertex layout in the vertex array once, so Upload only replaces buffer contents and Draw
 * only binds the array. The Mesh overload fills in missing attributes and checks the indices, then
 * hands over to the raw one, which sets the count that Draw checks against. The GL context must be
 * current throughout, including at destruction.
 */
#include "engine/render/gl/GpuMesh.h"

#include <cstddef>

#include "engine/render/Mesh.h"

namespace engine {

GpuMesh::GpuMesh(const GlApi& gl) : _gl(gl) {
    _gl.GenVertexArrays(1, &_vao);
    _gl.GenBuffers(1, &_vbo);
    _gl.GenBuffers(1, &_ibo);
    _gl.BindVertexArray(_vao);
    _gl.BindBuffer(GL_ARRAY_BUFFER, _vbo);
    // The vertex array remembers this binding, so binding the array later brings the index buffer
    // with it.
    _gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    const auto stride = GLsizei(sizeof(MeshVertex));
    _gl.EnableVertexAttribArray(0);
    _gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    _gl.EnableVertexAttribArray(1);
    _gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    _gl.EnableVertexAttribArray(2);
    _gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(MeshVertex, color)));
    _gl.BindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    _gl.DeleteBuffers(1, &_ibo);
    _gl.DeleteBuffers(1, &_vbo);
    _gl.DeleteVertexArrays(1, &_vao);
}

void GpuMesh::Upload(const std::vector<MeshVertex>& vertices, const std::vector<uint32_t>& indices) {
    _gl.BindVertexArray(_vao);
    // Unlike the index buffer, the GL_ARRAY_BUFFER binding is not part of the vertex array, so it
    // is bound again here.
    _gl.BindBuffer(GL_ARRAY_BUFFER, _vbo);
    _gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                   GL_STATIC_DRAW);
    _gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                   GL_STATIC_DRAW);
    _gl.BindVertexArray(0);
    _indexCount = uint32_t(indices.size());
}

void GpuMesh::Upload(const Mesh& mesh) {
    std::vector<MeshVertex> vertices(mesh.VertexCount());
    for (size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].position = mesh.positions[i];
        vertices[i].normal = i < mesh.normals.size() ? mesh.normals[i] : Vec3(0.0f, 1.0f, 0.0f);
        vertices[i].color = i < mesh.colors.size() ? mesh.colors[i] : Vec4(1.0f);
    }
    // Indices past the vertices would read outside the buffer: a bad mesh draws nothing instead.
    for (uint32_t index : mesh.indices)
        if (index >= vertices.size()) {
            // Emptying the buffers also sets the index count to 0, so Draw turns down every range.
            Upload({}, {});
            return;
        }
    Upload(vertices, mesh.indices);
}

void GpuMesh::Draw(uint32_t first, uint32_t count) const {
    if (count == 0 || first + count > _indexCount)
        return;
    _gl.BindVertexArray(_vao);
    // With an index buffer bound, the last argument is a byte offset: first = 6 gives 24.
    _gl.DrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(uintptr_t(first) * sizeof(uint32_t)));
}

}  // namespace engine
