#pragma once

#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Text;
}

namespace Upright {

// A frame-rate label: smooths the real frame time (an exponential moving average with factor 0.1,
// so time scaling does not show) and shows m_fpsUpdateInterval / that time as "60.0 FPS". Content
// fields: m_fpsText (the label), m_fpsUpdateInterval [1]. A missing label is an authoring fault,
// logged once with the object's name. Until a frame has taken any time the label is left as it is.
class FPSCounter : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<FPSCounter>& t);

    // "{0:0.0} FPS": one decimal, halves away from zero.
    static std::string Format(float value);

    float SmoothedDeltaTime() const { return deltaTime; }

  protected:
    void OnUpdate() override;

  private:
    engine::Handle<engine::Text> m_fpsText;
    float m_fpsUpdateInterval = 1.0f;
    float deltaTime = 0.0f;
    bool _reportedText = false;
};

}  // namespace Upright
