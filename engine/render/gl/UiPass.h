#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/render/gl/GlApi.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class ShaderProgram;
class SpriteAtlas;

// Draws a UI draw list over the frame: one vertex upload, one draw per batch, the batch's clip as a
// scissor box. Sprite atlases are uploaded on first use and again when their pixels change; atlases
// unused for a while are let go.
class UiPass {
  public:
    explicit UiPass(const GlApi& gl);
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    // `program` is the UI shader; `fontAtlas` the font's texture (0: none). Returns the draw calls made.
    int Draw(const UiDrawList& list, ShaderProgram& program, GLuint fontAtlas, int width, int height,
             uint64_t frame);

  private:
    struct AtlasTexture {
        GLuint texture = 0;
        uint64_t version = 0;
        uint64_t lastUsed = 0;
    };
    GLuint TextureOf(const SpriteAtlas& atlas, uint64_t frame);
    void Upload(const UiDrawList& list);
    void Sweep(uint64_t frame);

    const GlApi& _gl;
    GLuint _vao = 0;
    GLuint _vbo = 0;
    size_t _capacity = 0;
    std::unordered_map<const SpriteAtlas*, AtlasTexture> _atlases;
};

}  // namespace engine
