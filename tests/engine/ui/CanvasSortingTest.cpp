/*
 * Checks how a canvas nested inside another takes part in drawing and touch order, with and
 * without sorting itself. The scene is a hierarchy in which the tutorial comes before the shop,
 * and both helpers ask the UI afresh on each call, so a changed setting shows in the next answer.
 * Draw order runs from back to front while hit order starts at the front, so the two are checked
 * against each other.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiDrawList.h"
#include "tests/engine/ui/UiTestScene.h"

namespace ui_test {
namespace {

using engine::Vec2;

// One layer of screens: a tutorial made before the shop, so earlier in the hierarchy; the tutorial
// holds its own canvas.
struct LayerScene : UiTestScene {
    engine::SceneObject& layer = Element("Normal", nullptr, {720, 1280});
    engine::SceneObject& tutorial = Element("Tutorial", &layer, {720, 1280});
    engine::SceneObject& hint = Element("Hint", &tutorial, {200, 200});
    engine::SceneObject& shop = Element("Shop", &layer, {720, 1280});
    // Until override sorting is switched on, this canvas keeps its place in the hierarchy, and the
    // shop, a later sibling, covers it.
    engine::Canvas& tutorialCanvas = tutorial.AddComponent<engine::Canvas>();
    engine::Image& hintImage = hint.AddComponent<engine::Image>();
    LayerScene() { shop.AddComponent<engine::Image>(); }

    std::vector<std::string> DrawOrder() {
        engine::UiDrawList list;
        ui.BuildDrawList(list, nullptr);
        std::vector<std::string> names;
        // Items without vertices are left out, so the names are those of objects that really draw
        // something, back to front.
        for (const auto& item : list.Items())
            if (item.count > 0)
                names.push_back(item.source->Owner().Name());
        return names;
    }
    std::string Topmost(Vec2 at) {
        const auto hits = ui.HitTest(at);
        // Hits come topmost first; an empty string means that nothing takes a touch there.
        return hits.empty() ? "" : hits.front().object->Name();
    }
};

TEST(CanvasSortingTest, ANestedCanvasDrawsInItsPlaceUnlessItSortsItself) {
    LayerScene s;
    EXPECT_EQ(s.DrawOrder(), (std::vector<std::string>{"Hint", "Shop"}));
    EXPECT_EQ(s.Topmost({360, 640}), "Shop");

    s.tutorialCanvas.SetOverrideSorting(true);
    s.tutorialCanvas.SetSortOrder(1);
    EXPECT_EQ(s.DrawOrder(), (std::vector<std::string>{"Shop", "Hint"}));
    EXPECT_EQ(s.Topmost({360, 640}), "Hint");
    // Sorting changes the order and not the place: 200 x 200 centred on (360, 640) is still 260 to
    // 460 by 540 to 740.
    EXPECT_EQ(s.ScreenRect(s.hint), (engine::UiRect{{260, 540}, {460, 740}})) << "laid out as before";
}

TEST(CanvasSortingTest, ASelfSortingCanvasIsStillFadedSwitchedAndHiddenByWhatIsAboveIt) {
    LayerScene s;
    s.tutorialCanvas.SetOverrideSorting(true);
    auto& group = s.layer.AddComponent<engine::CanvasGroup>();
    // The group sits on the layer, above the self-sorting canvas, so the hint's opaque colour must
    // come out with alpha 0.5.
    group.SetAlpha(0.5f);
    group.SetBlocksRaycasts(false);
    engine::UiDrawList list;
    s.ui.BuildDrawList(list, nullptr);
    for (const auto& item : list.Items())
        if (item.source == &s.hintImage)
            EXPECT_FLOAT_EQ(list.Vertices()[item.first].color.a, 0.5f);
    EXPECT_EQ(s.Topmost({360, 640}), "") << "touches pass through the layer, its own canvas included";

    s.layer.SetActive(false);
    EXPECT_TRUE(s.DrawOrder().empty());
}

}  // namespace
}  // namespace ui_test
