#include "sdk/ads/AdBannerStrip.h"

#include "engine/core/World.h"
#include "engine/platform/AdNetworkService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace MorvaneSdk::GameTool::Ads {

void AdBannerStrip::OnCreate() {
    engine::World& world = GetWorld();
    engine::Canvas& canvas = Owner().AddComponent<engine::Canvas>();
    canvas.SetSortOrder(kSortOrder);
    _canvas = &canvas;

    engine::SceneObject& strip = world.CreateObject("Banner", &Owner());
    auto& rect = strip.AddComponent<engine::RectTransform>();
    rect.SetAnchors(engine::Vec2(0.0f, 0.0f), engine::Vec2(1.0f, 0.0f));
    rect.SetPivot(engine::Vec2(0.5f, 0.0f));
    strip.AddComponent<engine::Image>().SetColor(engine::Vec4(0.16f, 0.17f, 0.2f, 1.0f));
    _rect = &rect;
    _strip = &strip;

    engine::SceneObject& label = world.CreateObject("Label", &strip);
    auto& labelRect = label.AddComponent<engine::RectTransform>();
    labelRect.SetAnchors(engine::Vec2(0.0f), engine::Vec2(1.0f));
    auto& text = label.AddComponent<engine::Text>();
    text.SetText("Advertisement (stand-in)");
    text.SetFontSize(26.0f);
    strip.SetActive(false);
}

bool AdBannerStrip::IsShown() const {
    return _strip && _strip->ActiveSelf();
}

// After the game's updates, so a banner shown or hidden this frame is drawn so. A full-screen advert
// covers the banner as it covers the game; the banner keeps its room in the layout meanwhile.
void AdBannerStrip::OnLateUpdate() {
    engine::World& world = GetWorld();
    auto& ui = world.Service<engine::UiSystem>();
    const auto& network = world.Service<engine::AdNetworkService>();
    const bool visible = network.VisibleBanner() != nullptr;
    const bool drawn = visible && !network.CurrentShow();
    const engine::Vec2 screen = ui.ScreenSize();
    const float height = visible ? engine::BannerView::HeightFor(screen.x) : 0.0f;
    if (_strip && _strip->ActiveSelf() != drawn)
        _strip->SetActive(drawn);
    if (_rect && _canvas)
        _rect->SetSizeDelta(engine::Vec2(0.0f, height / _canvas->ScaleFor(screen)));
    // The layout's pixels run up from the bottom edge, which the strip takes from the safe area.
    ui.SetSafeArea(engine::UiRect{engine::Vec2(0.0f, height), screen});
}

}  // namespace MorvaneSdk::GameTool::Ads
