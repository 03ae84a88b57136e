#pragma once

#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/physics/ContactReceiver.h"

namespace Upright {

// A trigger zone that opens the double-jump tutorial the first time the bottle enters it, unless the
// player has completed that tutorial already. It fires at most once for the life of the loaded map.
// Sits on an object with a trigger collider. Content field: _bottleTag.
class TutorialAreaActive : public engine::Component, public engine::ContactReceiver {
  public:
    static void Describe(engine::TypeBuilder<TutorialAreaActive>& t);

    void OnTriggerEnter(engine::Collider& other) override;

    bool IsActived() const { return _isActived; }

  private:
    void ShowTutorial();

    std::string _bottleTag;
    bool _isActived = false;
};

}  // namespace Upright
