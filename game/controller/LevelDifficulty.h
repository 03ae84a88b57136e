#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"

namespace Upright {

// A designer's note on a level map's root, read by the level checker and by nothing in play: a map
// marked hard may ask for taps timed more finely than the others (see content/levels/README.md).
class LevelDifficulty : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<LevelDifficulty>& t) { t.Field("_isHard", &LevelDifficulty::_isHard); }

    bool IsHard() const { return _isHard; }

  private:
    bool _isHard = false;
};

}  // namespace Upright
