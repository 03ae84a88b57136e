#pragma once

namespace engine {
class RigidBody;
}

namespace Upright {

// What a level object offers the game flow and the bottle.
class IInteractable {
  public:
    virtual ~IInteractable() = default;
    // Back to the authored layout, before every try.
    virtual void ResetObject() = 0;
    // Play has begun.
    virtual void StartObject() = 0;
    // The bottle landed on it; rigTrigger is the bottle's body.
    virtual void ActiveObject(engine::RigidBody* rigTrigger) = 0;
};

}  // namespace Upright
