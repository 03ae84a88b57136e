#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace MorvaneSdk::GameTool::Ads {

// The banner of the stand-in advertising network, drawn where a phone's SDK draws its banner view:
// a strip along the bottom edge, of the adaptive height for the screen's width, while the network's
// banner is loaded and visible. The screens' safe area gives the strip up, so a layout whose
// controls sit under a SafeAreaFitter leaves room for it. Built in code, it needs no content.
class AdBannerStrip : public engine::Component {
  public:
    static constexpr int kSortOrder = 900;  // over the screens, under nothing the game draws

    bool IsShown() const;
    const engine::SceneObject* Strip() const { return _strip.Get(); }

  protected:
    void OnCreate() override;
    void OnLateUpdate() override;

  private:
    engine::Handle<engine::Canvas> _canvas;
    engine::Handle<engine::SceneObject> _strip;
    engine::Handle<engine::RectTransform> _rect;
};

}  // namespace MorvaneSdk::GameTool::Ads
