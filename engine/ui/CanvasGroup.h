#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"

namespace engine {

// Settings for an element and everything below it: the alpha multiplies into every colour drawn
// there (groups inside groups multiply), `interactable` false makes the widgets there ignore presses
// and show their disabled look, `blocksRaycasts` false lets touches pass through them as if they
// were not there. Inner groups can only narrow what outer ones allow.
//
// Content fields: _alpha [1], _interactable [true], _blocksRaycasts [true].
class CanvasGroup : public Component {
  public:
    static void Describe(TypeBuilder<CanvasGroup>& t);

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

  private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

}  // namespace engine
