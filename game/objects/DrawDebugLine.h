#pragma once

#include <array>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Upright {

// An authoring aid: a red line from the object 100 units along x, and a blue one from the world
// origin to (100, 0, 0), to line level objects up. Only an editor's scene view draws such lines, so in
// the running game the component does nothing: it only answers which lines it stands for.
class DrawDebugLine : public engine::Component {
  public:
    struct Line {
        engine::Vec3 from;
        engine::Vec3 to;
        engine::Vec4 color;  // RGBA
    };

    static constexpr float kLength = 100.0f;

    static void Describe(engine::TypeBuilder<DrawDebugLine>&) {}

    // The lines for the object's current position: the red one first.
    std::array<Line, 2> Lines() const;
};

}  // namespace Upright
