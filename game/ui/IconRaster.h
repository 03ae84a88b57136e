#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace Upright {

// A small picture drawn on the CPU: meshes seen from the front in parallel projection, lit by one
// light from the upper left, and flat shapes (ribbons, discs). The shop's icons are drawn with it
// from the very meshes and colours of the items, the same with or without a GPU. Colours are
// linear RGBA with straight alpha; the picture starts clear.
class IconRaster {
  public:
    enum class Surface {
        Solid,  // lit, hides what is behind it
        Glass,  // lit, see-through, brighter where it turns away (its rim)
    };

    IconRaster(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }

    // Where the picture looks: view-space x and y of the picture's centre and the pixels per unit.
    void SetView(engine::Vec2 centre, float pixelsPerUnit);
    // The mesh moved by toView (object to view space: x right, y up, z away from the viewer).
    void DrawMesh(const engine::Mesh& mesh, const glm::mat4& toView, engine::Vec4 color, Surface surface,
                  float gloss);
    // A disc at a view-space point with a radius in view units.
    void DrawDisc(engine::Vec2 centre, float radius, engine::Vec4 color);
    // A band along a view-space polyline, its width and colour running from those at the first
    // point to those at the last.
    void DrawRibbon(const std::vector<engine::Vec2>& points, float startWidth, float endWidth,
                    engine::Vec4 startColor, engine::Vec4 endColor);

    engine::Vec4 At(int x, int y) const { return _color[Index(x, y)]; }
    // The picture shrunk by a whole factor (each pixel the mean of a factor × factor block, alpha
    // weighted), as RGBA bytes, rows from the top.
    std::vector<uint8_t> Downsampled(int factor) const;

  private:
    struct Vertex {
        engine::Vec3 screen;  // pixel x, pixel y from the top, view depth
        engine::Vec3 normal;
        engine::Vec4 color;
    };
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x); }
    engine::Vec2 ToPixel(engine::Vec2 view) const;
    void FillTriangle(const Vertex& a, const Vertex& b, const Vertex& c, Surface surface, float gloss);
    engine::Vec4 Shade(engine::Vec3 normal, engine::Vec4 color, Surface surface, float gloss) const;
    void Blend(size_t index, engine::Vec4 color);

    int _width;
    int _height;
    engine::Vec2 _centre{0.0f};
    float _pixelsPerUnit = 1.0f;
    std::vector<engine::Vec4> _color;
    std::vector<float> _depth;
};

}  // namespace Upright
