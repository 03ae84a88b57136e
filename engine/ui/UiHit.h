#pragma once

namespace engine {

class Graphic;
class SceneObject;

// One raycast target under a point.
struct UiHit {
    SceneObject* object;
    Graphic* graphic;
    int node;  // index into the layout's nodes
};

}  // namespace engine
