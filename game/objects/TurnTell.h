#pragma once

#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

namespace Upright {

class BoxRotateObject;

// Shows that a turning block (the BoxRotateObject on the same object) is about to turn: while it waits
// after the landing, its dial goes once round (a countdown that ends as the turn begins) and its
// arrowheads blink faster and faster. Only the parts it is given move; they draw and nothing else, so
// the block's collider and timing are untouched.
//
// Content fields: _dial (turns about its local z), _blinkers (shown and hidden), _dialTurns [1],
// _blinksAtStart / _blinksAtEnd (per second [2 / 10]).
class TurnTell : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<TurnTell>& t);

    // How far through the wait the block is, 0 when it is not waiting.
    float Progress() const { return _progress; }

  protected:
    void OnCreate() override;
    void OnUpdate() override;

  private:
    void Show(float progress);

    engine::Handle<engine::SceneObject> _dial;
    std::vector<engine::Handle<engine::SceneObject>> _blinkers;
    float _dialTurns = 1.0f;
    float _blinksAtStart = 2.0f;
    float _blinksAtEnd = 10.0f;

    engine::Handle<BoxRotateObject> _block;
    engine::Quat _dialRest = engine::kIdentityRotation;
    float _waited = 0.0f;
    float _progress = 0.0f;
    float _blinkPhase = 0.0f;
};

}  // namespace Upright
