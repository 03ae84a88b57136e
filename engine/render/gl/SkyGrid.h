#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

// The sky's screen grid and the rows of it a frame needs. The sky shader colours each grid vertex
// from its view ray: a gradient above the horizon and a glow around the sun. Everywhere else a
// vertex gets exactly the horizon colour, and a row whose vertices all have it is flat: the frame's
// clear paints it for the cost of a memory fill, where drawing it would cost a shaded pass.
//
// The test below mirrors the shader's gradient and sun terms (ShaderSources' sky vertex) with a
// margin, so a row is left out only when the shader would surely give it the flat colour.
class SkyGrid {
  public:
    static constexpr int kColumns = 6;
    static constexpr int kRows = 20;
    static constexpr int kVerticesPerRow = kColumns * 6;

    struct Range {
        int firstVertex;
        int vertexCount;
    };

    // The vertex ranges of the rows to draw, adjacent rows merged, bottom row first.
    static void RowsToDraw(const glm::mat4& invViewProj, Vec3 cameraPosition, Vec3 lightDirection,
                           std::vector<Range>& out);
    // Whether the sky shader gives a view ray exactly the horizon colour (with the margin).
    static bool IsFlat(Vec3 direction, Vec3 lightDirection);
};

}  // namespace engine
