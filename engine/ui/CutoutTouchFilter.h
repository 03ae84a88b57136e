#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

class CutoutHole;

// Lets touches through the raycast target on its object only inside its target hole: there the hit
// test skips the target and finds the control underneath; elsewhere the target swallows the touch.
// With no target (or one that is hidden), every touch is swallowed.
//
// Content fields: _target (ref to a CutoutHole, [none]).
class CutoutTouchFilter : public Component {
  public:
    static void Describe(TypeBuilder<CutoutTouchFilter>& t);

    CutoutHole* Target() const { return _target.Get(); }
    void SetTarget(CutoutHole* hole) { _target = hole; }

  private:
    Handle<CutoutHole> _target;
};

}  // namespace engine
