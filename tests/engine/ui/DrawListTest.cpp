/*
 * Checks what the UI turns into for the renderer: items in draw order, their vertices, clip
 * rectangles and batches. Each test sets up objects, has the UI fill a UiDrawList and then reads
 * that list. The same list is filled again after a change, and the new contents replace the old
 * ones. A font is passed in when text should be drawn, and a null font leaves text out.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "tests/engine/ui/UiTestScene.h"

namespace ui_test {
namespace {

using engine::UiDrawList;
using engine::UiDrawMode;
using engine::Vec2;
using engine::Vec4;

// Lists the owners of items that have vertices, back to front; an item with a count of zero draws
// nothing and is skipped.
std::vector<std::string> DrawOrder(const UiDrawList& list) {
    std::vector<std::string> names;
    for (const UiDrawList::Item& item : list.Items())
        if (item.count > 0)
            names.push_back(item.source->Owner().Name());
    return names;
}

TEST(UiDrawListTest, DrawsInHierarchyOrderParentsFirstAndCanvasesBySortOrder) {
    UiTestScene s;
    engine::SceneObject& back = s.Element("Back", nullptr, {400, 400});
    back.AddComponent<engine::Image>();
    engine::SceneObject& child = s.Element("Child", &back, {100, 100});
    child.AddComponent<engine::Image>();
    engine::SceneObject& front = s.Element("Front", nullptr, {100, 100});
    front.AddComponent<engine::Image>();
    engine::SceneObject& top = s.world.CreateObject("Top");
    top.AddComponent<engine::Canvas>().SetSortOrder(5);
    top.AddComponent<engine::Image>().SetColor(Vec4(0, 0, 0, 0.2f));
    // Created last and still drawn first: its sort order of -1 puts its canvas below the scene's
    // own, while Top's 5 goes above.
    engine::SceneObject& under = s.world.CreateObject("Under");
    under.AddComponent<engine::Canvas>().SetSortOrder(-1);
    under.AddComponent<engine::Image>();

    UiDrawList list;
    s.ui.BuildDrawList(list, nullptr);
    EXPECT_EQ(DrawOrder(list), (std::vector<std::string>{"Under", "Back", "Child", "Front", "Top"}));
    // Five solid shapes in a row are one batch: one draw for the whole UI.
    ASSERT_EQ(list.Batches().size(), 1u);
    // Each plain shape is one quad of two triangles, so 6 vertices each and 30 in all.
    EXPECT_EQ(list.Batches()[0].count, 5u * 6u);

    // What is hidden or fully transparent adds nothing.
    back.SetActive(false);
    // Hiding Back takes Child with it, and alpha 0 drops Top, which was drawn while its alpha was
    // 0.2.
    top.GetComponent<engine::Image>()->SetColor(Vec4(0));
    s.ui.BuildDrawList(list, nullptr);
    EXPECT_EQ(DrawOrder(list), (std::vector<std::string>{"Under", "Front"}));
}

TEST(UiDrawListTest, GroupAlphaMultipliesDownTheTreeAndMasksClipTheirChildren) {
    UiTestScene s;
    engine::SceneObject& panel = s.Element("Panel", nullptr, {400, 400});
    panel.AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
    panel.AddComponent<engine::RectMask>();
    engine::SceneObject& inner = s.Element("Inner", &panel, {100, 1000});
    inner.AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
    inner.AddComponent<engine::Image>().SetColor(Vec4(1, 0, 0, 0.8f));
    UiDrawList list;
    s.ui.BuildDrawList(list, nullptr);
    // One quad, although Inner is 1000 tall in a 400 tall mask: clipping goes along as a rectangle
    // and does not cut the geometry.
    ASSERT_EQ(list.Vertices().size(), 6u);
    // The image's own 0.8 times both groups' 0.5 gives 0.2.
    EXPECT_FLOAT_EQ(list.Vertices()[0].color.a, 0.8f * 0.25f);
    ASSERT_EQ(list.Clips().size(), 1u);
    // Panel's 400 x 400 centred on (360, 640), in screen units.
    EXPECT_EQ(list.Clips()[0].min, Vec2(160, 440));
    EXPECT_EQ(list.Clips()[0].max, Vec2(560, 840));
    // An index into Clips(), so the batch is cut by the panel's rectangle.
    EXPECT_EQ(list.Batches()[0].clip, 0);
}

TEST(UiDrawListTest, ImagesShowSpritesOfARegisteredAtlasAndTextNeedsTheFont) {
    UiTestScene s;
    auto atlas = std::make_shared<engine::SpriteAtlas>("icons", 64, 64);
    // The callback paints a pixel at a time; this one sets red and alpha to full.
    ASSERT_TRUE(atlas->Add("star", 16, 16, [](int, int, uint8_t(&rgba)[4]) { rgba[0] = rgba[3] = 255; }));
    EXPECT_FALSE(atlas->Add("star", 8, 8, nullptr)) << "names are unique";
    // 65 is one more than the atlas's width of 64, so the sprite is refused.
    EXPECT_FALSE(atlas->Add("huge", 65, 8, nullptr));
    s.ui.RegisterAtlas(atlas);

    engine::SceneObject& icon = s.Element("Icon", nullptr, {64, 64});
    auto& image = icon.AddComponent<engine::Image>();
    // The part before the slash is the name the atlas was given, the rest the sprite's name within
    // it.
    image.SetSprite("icons/star");
    engine::SceneObject& label = s.Element("Label", nullptr, {300, 80}, {0, -100});
    label.AddComponent<engine::Text>().SetText("hi");
    UiDrawList list;
    s.ui.BuildDrawList(list, nullptr);
    // With no font the label adds no batch, which leaves the icon's alone.
    ASSERT_EQ(list.Batches().size(), 1u);
    EXPECT_EQ(list.Batches()[0].mode, UiDrawMode::Sprite);
    EXPECT_EQ(list.Batches()[0].atlas, atlas.get());
    // For sprites the vertex's local field carries texture coordinates, starting at the sprite's
    // uvMin.
    EXPECT_EQ(list.Vertices()[0].local, atlas->Find("star")->uvMin);

    std::string error;
    const auto font = engine::Font::Default(error);
    ASSERT_TRUE(font) << error;
    s.ui.BuildDrawList(list, font.get());
    // The icon and the text differ in draw mode, so they cannot share a batch; the text comes
    // second, as in the hierarchy.
    ASSERT_EQ(list.Batches().size(), 2u);
    EXPECT_EQ(list.Batches()[1].mode, UiDrawMode::Text);
    EXPECT_EQ(list.Batches()[1].count, 2u * 6u) << "two glyphs";

    // An unknown sprite falls back to the plain shape, so a missing icon still shows its place.
    image.SetSprite("icons/missing");
    s.ui.BuildDrawList(list, nullptr);
    EXPECT_EQ(list.Batches()[0].mode, UiDrawMode::Shape);
}

}  // namespace
}  // namespace ui_test
