#pragma once

#include <memory>

namespace engine {

// Base of everything a Handle may point at. The life token outlives the object so that handles
// can tell, after the fact, that their target has been destroyed.
class Object {
  public:
    Object() : _life(std::make_shared<bool>(true)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { *_life = false; }

    const std::shared_ptr<bool>& LifeToken() const { return _life; }

  protected:
    // Called by the world once the object's destruction callbacks have run, before its memory goes:
    // from then on every handle to it reads as none.
    void MarkDead() { *_life = false; }
    friend class World;

  private:
    std::shared_ptr<bool> _life;
};

}  // namespace engine
