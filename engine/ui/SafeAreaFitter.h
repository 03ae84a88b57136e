#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"

namespace engine {

// Makes the element's rectangle the screen's safe area (clear of notches and rounded corners), as the
// platform reports it and narrowed by the canvas's _safeAreaInsets; its own anchors and size are not
// used. Meant for a full-screen child of the canvas that holds a screen's controls. No content fields.
class SafeAreaFitter : public Component {
  public:
    static void Describe(TypeBuilder<SafeAreaFitter>&) {}
};

}  // namespace engine
