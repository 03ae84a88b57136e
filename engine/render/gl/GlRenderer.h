#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
};

// Draws a world with OpenGL 3.3 core (shaders written to compile as OpenGL ES 3.0 too): the sky
// gradient, static geometry merged into batches, the other mesh renderers, soft shadows under shadow
// casters, particles, trails, world labels, and the UI (its draw list, UiSystem) on top. Needs the window's context
// to be current, from creation to destruction: destroy the renderer before its window.
//
// Draw order: the sky (its flat part is the clear), opaque geometry (static batches and the rest,
// grouped by shader and material), shadow blobs, liquids, then glass, particles, trails and labels
// from back to front, and the UI last, in its own order. Materials whose shader is unknown draw as Lit (one
// warning per name).
class GlRenderer {
  public:
    // None, with a message, when the context lacks what the renderer needs or a shader fails.
    static std::unique_ptr<GlRenderer> Create(std::string& error);
    ~GlRenderer();

    // Draws one frame of the world into the default framebuffer of width × height pixels.
    void Render(World& world, int width, int height);
    const RenderStats& LastStats() const;

    // The pixels of the frame just drawn (before the window presents it), RGBA, top row first.
    // Waits for the GPU: for screenshots and tests, not for every frame.
    std::vector<uint8_t> ReadPixels(int width, int height) const;

  private:
    GlRenderer();
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

// Writes RGBA pixels (top row first) as a PNG; false with a message when the file cannot be written.
bool WritePng(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error);

}  // namespace engine
