/*
 * Updates the running average before it looks up the label, so smoothing goes on even while no
 * label is set.
 */
#include "game/objects/FPSCounter.h"

#include "engine/core/CompositeFormat.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace Upright {
namespace {

constexpr float kSmoothing = 0.1f;

}  // namespace

void FPSCounter::Describe(engine::TypeBuilder<FPSCounter>& t) {
    t.Field("m_fpsText", &FPSCounter::m_fpsText);
    t.Field("m_fpsUpdateInterval", &FPSCounter::m_fpsUpdateInterval);
}

std::string FPSCounter::Format(float value) {
    return engine::CompositeFormat::Apply("{0:0.0} FPS", value);
}

void FPSCounter::OnUpdate() {
    const auto frameTime = static_cast<float>(GetWorld().GetTime().UnscaledDeltaTime());
    // The average starts at 0, so the first readings run high: steady 0.02 s frames give 0.002,
    // then 0.0038, shown as 500.0 and 263.2 FPS with an interval of 1.
    deltaTime += (frameTime - deltaTime) * kSmoothing;
    engine::Text* label = m_fpsText.Get();
    if (!label) {
        if (!_reportedText) {
            _reportedText = true;
            engine::Log::Error("FPSCounter '" + Owner().Name() + "': no text label is set; nothing is shown");
        }
        return;
    }
    if (deltaTime > 0.0f)
        label->SetText(Format(m_fpsUpdateInterval / deltaTime));
}

}  // namespace Upright
