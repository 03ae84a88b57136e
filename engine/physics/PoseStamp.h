#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

// The local transforms of a chain of objects, from one object up to (not including) a frame object,
// or to the root when the frame is none. Comparing a stamp with the live chain tells whether code
// moved, rescaled or re-parented anything in it since the stamp was taken; it is bitwise, so any
// write that changes a value is seen, and reading back what was written is not.
class PoseStamp {
  public:
    enum class Change { None, Moved, Rescaled, Reparented };

    void Capture(const SceneObject& object, const SceneObject* frame);
    Change Compare(const SceneObject& object, const SceneObject* frame) const;
    void Clear() { _links.clear(); }

  private:
    struct Link {
        const SceneObject* object;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    std::vector<Link> _links;
};

}  // namespace engine
