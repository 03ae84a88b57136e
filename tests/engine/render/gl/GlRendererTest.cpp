#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/assets/Harness.h"
#include "engine/camera/RegisterCameraTypes.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraView.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CutoutOverlay.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/gl/TestWindow.h"

namespace gl_test {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

constexpr int kWidth = 180;
constexpr int kHeight = 320;

struct Rgb {
    int r, g, b;
};

// The fixture scene: a camera at z = -11 looking along +z, a red box at x = +2, a liquid cylinder
// (height 2) at x = -2, a row of static stones below, a static ledge at the bottom with a small
// shadow-casting box over it; drawn in a context of each kind (core, ES).
class GlRendererTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        std::string error;
        window = OpenTestWindow(kWidth, kHeight, GetParam(), error);
        ASSERT_TRUE(window) << error;
        ASSERT_EQ(window->IsOpenGlEs(), GetParam()) << window->ContextVersion();
        renderer = engine::GlRenderer::Create(error);
        ASSERT_TRUE(renderer) << error;
        engine::RegisterRenderTypes(h.Registry());
        engine::RegisterCameraTypes(h.Registry());
        auto scene = h.Load("scenes/picture");
        ASSERT_TRUE(scene) << scene.Error();
        h.StepFrames(1);
    }

    void Render() {
        renderer->Render(h.GetWorld(), kWidth, kHeight);
        pixels = renderer->ReadPixels(kWidth, kHeight);
    }
    // The pixel at a position with y up (as WorldToScreen gives it).
    Rgb At(Vec2 p) const {
        const int x = std::clamp(int(p.x), 0, kWidth - 1),
                  y = std::clamp(kHeight - 1 - int(p.y), 0, kHeight - 1);
        const uint8_t* px = &pixels[(size_t(y) * kWidth + size_t(x)) * 4];
        return {px[0], px[1], px[2]};
    }
    Vec2 Project(Vec3 world) const {
        const auto view = engine::CameraView::From(engine::CameraView::MainCameraState(h.GetWorld()),
                                                   float(kWidth) / float(kHeight));
        return view.WorldToScreen(world, Vec2(kWidth, kHeight));
    }
    engine::MeshRenderer& Renderer(const char* object) {
        return *h.GetWorld().FindObject(object)->GetComponent<engine::MeshRenderer>();
    }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::GlRenderer> renderer;
    mutable engine::Harness h{UPRIGHT_SOURCE_DIR "/tests/engine/render/gl/fixtures"};
    std::vector<uint8_t> pixels;
};

TEST_P(GlRendererTest, SkyRunsFromHorizonToTopAndTheBoxShowsRedRightOfCentre) {
    Render();
    // Sky: bluer (more blue than red) at the top than near the horizon line.
    const Rgb top = At({4, kHeight - 2}), middle = At({4, kHeight / 2.0f});
    EXPECT_GT(top.b - top.r, middle.b - middle.r + 40);

    const Vec2 box = Project({2, 0, 0});
    EXPECT_GT(box.x, kWidth * 0.5f);  // +x lies to the right of the picture
    const Rgb red = At(box);
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.g, 60);
    EXPECT_LT(red.b, 60);
    const Rgb mirrored = At({kWidth - box.x, box.y});
    EXPECT_LT(mirrored.r - mirrored.g, 100) << "the box shows on the left too";
}

TEST_P(GlRendererTest, LiquidFillsOnlyBelowItsSurfaceAndTiltsWithTheWobble) {
    engine::Material& liquid = *Renderer("Liquid").GetMaterial(0);
    auto isLiquid = [](Rgb c) { return c.g > 120 && c.g > c.r + 60 && c.g > c.b + 40; };
    // A fill of 0.5 below the centre of a cylinder 2 high: the surface at y = -0.5.
    liquid.SetVector("_FillAmount", Vec4(0, -0.5f, 0, 0));
    Render();
    EXPECT_TRUE(isLiquid(At(Project({-2, -0.8f, 0}))));
    EXPECT_FALSE(isLiquid(At(Project({-2, -0.2f, 0}))));
    EXPECT_FALSE(isLiquid(At(Project({-2, 0.6f, 0}))));

    // Sloped along x by the wobble: higher on the right side than on the left.
    liquid.SetFloat("_WobbleX", 0.8f);
    Render();
    EXPECT_TRUE(isLiquid(At(Project({-1.6f, -0.3f, -0.6f}))));
    EXPECT_FALSE(isLiquid(At(Project({-2.4f, -0.6f, -0.6f}))));
}

TEST_P(GlRendererTest, AShadowCasterDarkensTheStaticSurfaceBelowIt) {
    auto brightness = [](Rgb c) { return c.r + c.g + c.b; };
    Render();
    // The ledge's top at y = -3.8, under the caster (whose bottom is at -3.25) and beside it.
    const int under = brightness(At(Project({0, -3.79f, 0})));
    const int beside = brightness(At(Project({1.2f, -3.79f, 0})));
    EXPECT_LT(under, beside * 0.85) << under << " vs " << beside;
}

TEST_P(GlRendererTest, StaticGeometryOfOneMaterialIsOneDrawHoweverMuchThereIs) {
    Render();
    const engine::RenderStats few = renderer->LastStats();
    ASSERT_TRUE(h.Load("scenes/more_stones", engine::SceneLoadMode::Additive));
    h.StepFrames(1);
    Render();
    const engine::RenderStats many = renderer->LastStats();
    EXPECT_EQ(many.drawCalls, few.drawCalls);
    // Nine stones of 12 triangles, the last (x = 6.1) beyond the picture's right edge.
    EXPECT_EQ(many.triangles, few.triangles + 8 * 12);
    // The same again draws the same: nothing is rebuilt or added per frame.
    Render();
    EXPECT_EQ(renderer->LastStats().drawCalls, many.drawCalls);
}

TEST_P(GlRendererTest, WhatLiesWhollyOutsideThePictureIsLeftOut) {
    Render();
    const engine::RenderStats inView = renderer->LastStats();
    // The red box (a box of 12 triangles, not static) beyond the left edge, then back.
    auto& box = h.GetWorld().FindObject("Red Box")->GetTransform();
    box.SetPosition({-40, 0, 0});
    Render();
    EXPECT_EQ(renderer->LastStats().drawCalls, inView.drawCalls - 1);
    EXPECT_EQ(renderer->LastStats().triangles, inView.triangles - 12);
    box.SetPosition({2, 0, 0});
    Render();
    EXPECT_EQ(renderer->LastStats().drawCalls, inView.drawCalls);
    EXPECT_GT(At(Project({2, 0, 0})).r, 200);
    // Static stones far behind the camera add nothing.
    ASSERT_TRUE(h.Load("scenes/more_stones", engine::SceneLoadMode::Additive));
    for (int i = 3; i <= 11; ++i)
        h.GetWorld()
            .FindObject(("Stone " + std::to_string(i)).c_str())
            ->GetTransform()
            .SetPosition({0, 0, -30});
    h.StepFrames(1);
    Render();
    EXPECT_EQ(renderer->LastStats().drawCalls, inView.drawCalls);
    EXPECT_EQ(renderer->LastStats().triangles, inView.triangles);
}

TEST_P(GlRendererTest, ScreenTextDrawsOverThePictureAndTheScreenshotReadsBackAsPng) {
    Render();
    const std::vector<uint8_t> before = pixels;
    engine::SceneObject& canvas = h.GetWorld().CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& labelObject = h.GetWorld().CreateObject("Label", &canvas);
    labelObject.AddComponent<engine::RectTransform>().SetSizeDelta(Vec2(600, 300));
    auto& label = labelObject.AddComponent<engine::Text>();
    label.SetText("x3");
    label.SetColor(Vec4(1, 1, 0, 1));
    label.SetFontSize(200);
    Render();
    size_t changed = 0;
    for (size_t i = 0; i < pixels.size(); i += 4)
        changed += pixels[i + 2] + 60 < before[i + 2];  // yellow (or its dark outline) over the sky
    EXPECT_GT(changed, 200u);
    EXPECT_LT(changed, size_t(kWidth) * kHeight / 8);

    const auto file = std::filesystem::temp_directory_path() /
                      ("upright_gl_" + std::to_string(::getpid()) + (GetParam() ? "_es.png" : ".png"));
    std::string error;
    ASSERT_TRUE(engine::WritePng(file.string(), kWidth, kHeight, pixels, error)) << error;
    int w = 0, hgt = 0, channels = 0;
    stbi_uc* read = stbi_load(file.string().c_str(), &w, &hgt, &channels, 4);
    ASSERT_TRUE(read);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(hgt, kHeight);
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), read));
    stbi_image_free(read);
    std::filesystem::remove(file);

    EXPECT_FALSE(engine::WritePng("", kWidth, kHeight, pixels, error));
    EXPECT_FALSE(engine::WritePng(file.string(), kWidth + 1, kHeight, pixels, error));
    EXPECT_NE(error.find("RGBA"), std::string::npos) << error;
}

TEST_P(GlRendererTest, WidgetsDrawOverThePictureAndTheCutOutShowsOnlyItsHole) {
    engine::World& world = h.GetWorld();
    engine::SceneObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto element = [&](const char* name, engine::SceneObject* parent, Vec2 size, Vec2 position) -> engine::SceneObject& {
        engine::SceneObject& object = world.CreateObject(name, parent ? parent : &canvas);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return object;
    };
    // A green button at the top, a bar half full (white on black) at the bottom, and a dark
    // overlay whose hole sits on the button.
    engine::SceneObject& button = element("Button", nullptr, {400, 200}, {0, 300});
    button.AddComponent<engine::Image>().SetColor(Vec4(0, 1, 0, 1));
    button.AddComponent<engine::Button>();
    engine::SceneObject& bar = element("Bar", nullptr, {600, 80}, {0, -400});
    bar.AddComponent<engine::Image>().SetColor(Vec4(0, 0, 0, 1));
    engine::SceneObject& fill = element("Fill", &bar, {0, 0}, {0, 0});
    fill.AddComponent<engine::Image>().SetColor(Vec4(1, 1, 1, 1));
    auto& slider = bar.AddComponent<engine::Slider>();
    slider.SetFillRect(fill.GetComponent<engine::RectTransform>());
    slider.SetValue(0.5f);
    engine::SceneObject& overlay = element("Overlay", nullptr, {720, 1280}, {0, 0});
    overlay.AddComponent<engine::CutoutOverlay>().SetColor(Vec4(0, 0, 0, 0.8f));
    element("Hole", &overlay, {440, 240}, {0, 300}).AddComponent<engine::CutoutHole>();
    Render();

    // Reference pixels to this 180 x 320 picture: a quarter.
    auto at = [&](Vec2 reference) { return At(reference * 0.25f); };
    const Rgb inHole = at({360, 940});
    EXPECT_GT(inHole.g, 200) << "the button shows bright through the hole";
    EXPECT_LT(inHole.r, 60);
    const Rgb barFilled = at({150, 240}), barEmpty = at({570, 240});
    EXPECT_GT(barFilled.r, barEmpty.r + 30) << "the fill's half is lighter, even under the overlay";
    const Rgb darkened = at({360, 700});
    EXPECT_LT(darkened.r + darkened.g + darkened.b, 200) << "elsewhere the overlay darkens the picture";
}

INSTANTIATE_TEST_SUITE_P(Contexts, GlRendererTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OpenGlEs3" : "OpenGl33Core"; });

}  // namespace
}  // namespace gl_test
