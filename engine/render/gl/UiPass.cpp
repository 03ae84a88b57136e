/*
 * Draws the UI draw list over a pixel-space projection. Each frame's vertices go up in one buffer,
 * then the batches are drawn in list order, changing the shader mode and scissor only where they
 * differ from the previous batch. The font atlas stays on texture unit 0 and sprite atlases go on
 * unit 1. Sprite textures are made on first use, refreshed when the atlas version changes and
 * deleted after a long time unused.
 */
#include "engine/render/gl/UiPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/ShaderProgram.h"
#include "engine/ui/SpriteAtlas.h"

namespace engine {

namespace {

// Serves as both the age limit and the interval between sweeps, so with a draw every frame an
// unused texture goes 301 to 600 frames after its last use.
constexpr uint64_t kKeepUnusedFrames = 300;

// The vertex array and buffer must already be bound, since the call records into the one and
// refers to the other.
void Attribute(const GlApi& gl, GLuint index, GLint size, size_t offset) {
    gl.EnableVertexAttribArray(index);
    gl.VertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, GLsizei(sizeof(UiVertex)),
                           reinterpret_cast<void*>(offset));
}

}  // namespace

UiPass::UiPass(const GlApi& gl) : _gl(gl) {
    _gl.GenVertexArrays(1, &_vao);
    _gl.GenBuffers(1, &_vbo);
    _gl.BindVertexArray(_vao);
    _gl.BindBuffer(GL_ARRAY_BUFFER, _vbo);
    Attribute(_gl, 0, 2, offsetof(UiVertex, position));
    Attribute(_gl, 1, 2, offsetof(UiVertex, local));
    Attribute(_gl, 2, 4, offsetof(UiVertex, color));
    Attribute(_gl, 3, 4, offsetof(UiVertex, shape));
    Attribute(_gl, 4, 4, offsetof(UiVertex, extra));
    Attribute(_gl, 5, 2, offsetof(UiVertex, params));
    _gl.BindVertexArray(0);
}

UiPass::~UiPass() {
    for (auto& [atlas, texture] : _atlases)
        _gl.DeleteTextures(1, &texture.texture);
    _gl.DeleteBuffers(1, &_vbo);
    _gl.DeleteVertexArrays(1, &_vao);
}

// Returns the atlas's texture, uploading the pixels again only when the version differs. An upload
// binds the texture on whichever unit is active, so the caller selects the sprite unit first.
GLuint UiPass::TextureOf(const SpriteAtlas& atlas, uint64_t frame) {
    AtlasTexture& entry = _atlases[&atlas];
    entry.lastUsed = frame;
    if (entry.texture && entry.version == atlas.Version())
        return entry.texture;
    // A changed atlas keeps its texture name and only gets new contents, which may differ in size.
    if (!entry.texture)
        _gl.GenTextures(1, &entry.texture);
    entry.version = atlas.Version();
    _gl.BindTexture(GL_TEXTURE_2D, entry.texture);
    _gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    _gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, atlas.Width(), atlas.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   atlas.Pixels().data());
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return entry.texture;
}

void UiPass::Upload(const UiDrawList& list) {
    const std::vector<UiVertex>& vertices = list.Vertices();
    _gl.BindBuffer(GL_ARRAY_BUFFER, _vbo);
    // The capacity at least doubles when exceeded and never shrinks, so small changes in the UI
    // keep the same store size.
    if (vertices.size() > _capacity)
        _capacity = std::max(vertices.size(), _capacity * 2);
    // A fresh store each frame: the driver need not wait for the last frame's draws to finish.
    _gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(_capacity * sizeof(UiVertex)), nullptr, GL_STREAM_DRAW);
    _gl.BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices.size() * sizeof(UiVertex)), vertices.data());
}

// Frame numbers must not run backwards: the difference is unsigned, and a texture stamped later
// than `frame` would look very old and be deleted.
void UiPass::Sweep(uint64_t frame) {
    for (auto it = _atlases.begin(); it != _atlases.end();) {
        if (frame - it->second.lastUsed > kKeepUnusedFrames) {
            _gl.DeleteTextures(1, &it->second.texture);
            // Erasing returns the next entry, so the iterator advances by hand only in the other
            // branch.
            it = _atlases.erase(it);
        } else {
            ++it;
        }
    }
}

int UiPass::Draw(const UiDrawList& list, ShaderProgram& program, GLuint fontAtlas, int width, int height,
                 uint64_t frame) {
    // Done before the empty-list return, so textures are still released while no UI is shown.
    if (frame % kKeepUnusedFrames == 0)
        Sweep(frame);
    if (list.Vertices().empty())
        return 0;
    Upload(list);
    program.Use();
    // Pixel coordinates with the origin at the bottom left, the same convention the scissor box
    // uses, so clip rectangles need no flipping.
    const glm::mat4 projection = glm::ortho(0.0f, float(width), 0.0f, float(height), -1.0f, 1.0f);
    _gl.UniformMatrix4fv(program.Location(Uniform::ViewProj), 1, GL_FALSE, glm::value_ptr(projection));
    _gl.Uniform1i(program.Location(Uniform::Atlas), 0);
    _gl.Uniform1i(program.Location(Uniform::Sprite), 1);
    _gl.ActiveTexture(GL_TEXTURE0);
    _gl.BindTexture(GL_TEXTURE_2D, fontAtlas);
    _gl.BindVertexArray(_vao);
    int draws = 0;
    // Starting values chosen to differ from the first batch's, so its mode and scissor are set
    // whatever an earlier pass left. Starting the clip at -1 would skip the disable for a first
    // batch of -1.
    int mode = -1;
    int clip = -2;
    for (const UiDrawList::Batch& batch : list.Batches()) {
        if (batch.mode == UiDrawMode::Text && !fontAtlas)
            continue;
        if (int(batch.mode) != mode) {
            mode = int(batch.mode);
            _gl.Uniform1i(program.Location(Uniform::Mode), mode);
        }
        if (batch.mode == UiDrawMode::Sprite) {
            if (!batch.atlas)
                continue;
            // Unit 1 is selected before the texture is looked up, because an upload there would
            // otherwise replace the font atlas on unit 0.
            _gl.ActiveTexture(GL_TEXTURE1);
            _gl.BindTexture(GL_TEXTURE_2D, TextureOf(*batch.atlas, frame));
            _gl.ActiveTexture(GL_TEXTURE0);
        }
        if (batch.clip != clip) {
            clip = batch.clip;
            if (clip < 0) {
                _gl.Disable(GL_SCISSOR_TEST);
            } else {
                const UiRect& r = list.Clips()[size_t(clip)];
                _gl.Enable(GL_SCISSOR_TEST);
                // Rounded outwards so that partly covered edge pixels survive: x from 10.4 to 20.2
                // gives a start of 10 and a width of 21 - 10 = 11. The clamp to 0 matters for an
                // inverted rectangle, as OpenGL rejects negative sizes.
                const GLint x = GLint(std::floor(r.min.x)), y = GLint(std::floor(r.min.y));
                _gl.Scissor(x, y, std::max(GLsizei(std::ceil(r.max.x)) - x, 0),
                            std::max(GLsizei(std::ceil(r.max.y)) - y, 0));
            }
        }
        _gl.DrawArrays(GL_TRIANGLES, GLint(batch.first), GLsizei(batch.count));
        ++draws;
    }
    // A scissor left on would also cut later draws and clears.
    _gl.Disable(GL_SCISSOR_TEST);
    _gl.BindVertexArray(0);
    return draws;
}

}  // namespace engine
