/*
 * Paints the shop's pictures of skins and trails and judges them by their RGBA bytes. Two counters
 * turn a picture into numbers: the share of pixels drawn at all, and the pixels in which one
 * colour channel outweighs the others. The first two tests paint straight from the scene objects
 * of a loaded game, while the last opens the shop and follows the sprite names in its cells to the
 * atlas.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiSystem.h"
#include "game/data/SkinDatabase.h"
#include "game/ui/ItemIcons.h"
#include "game/ui/ShowUI.h"
#include "game/ui/SkinItemUI.h"
#include "game/ui/SkinUI.h"
#include "tests/game/flow/GameplayFixture.h"

namespace {

using Upright::ItemIcons;
using Upright::Testing::GameplayFixture;
using Picture = std::vector<uint8_t>;

constexpr int kSize = ItemIcons::kIconSize;

// Share of the picture's pixels that are drawn at all.
double Covered(const Picture& p) {
    // A pixel is four bytes with alpha last, hence the start at 3 and the step of 4. The share is
    // taken of a full kSize by kSize picture, whatever the length of p.
    size_t drawn = 0;
    for (size_t i = 3; i < p.size(); i += 4)
        drawn += p[i] > 0 ? 1 : 0;
    return static_cast<double>(drawn) / (kSize * kSize);
}

// Pixels whose colour is mostly the given channel: red, green or blue.
size_t Dominated(const Picture& p, int channel) {
    size_t count = 0;
    for (size_t i = 0; i + 3 < p.size(); i += 4) {
        const int c = p[i + static_cast<size_t>(channel)];
        // others is the sum of the two remaining channels, so c has to beat both together: 200,
        // 90, 90 counts as red (200 > 180), while 200, 110, 100 does not (200 < 210). The alpha
        // limit keeps half-transparent edge pixels out of the count.
        const int others = p[i] + p[i + 1] + p[i + 2] - c;
        count += p[i + 3] > 128 && c > 120 && c > others ? 1 : 0;
    }
    return count;
}

TEST(ItemIcons, EverySkinAndTrailHasAPictureOfItsOwn) {
    GameplayFixture f;
    ASSERT_TRUE(f.loaded);
    std::vector<Picture> skins, trails;
    for (const auto& skin : f.bottle->ListBody())
        skins.push_back(ItemIcons::PaintSkin(*skin));
    for (const auto& trail : f.bottle->ListTrails())
        trails.push_back(ItemIcons::PaintTrail(*trail));
    // With fewer than two of a kind the pairwise comparison below would have nothing to compare
    // and would pass without testing anything.
    ASSERT_GE(skins.size(), 2u);
    ASSERT_GE(trails.size(), 2u);
    for (const auto* pictures : {&skins, &trails})
        for (size_t i = 0; i < pictures->size(); ++i) {
            EXPECT_EQ((*pictures)[i].size(), static_cast<size_t>(kSize * kSize * 4));
            EXPECT_GT(Covered((*pictures)[i]), 0.1) << "item " << i << " draws something";
            EXPECT_LT(Covered((*pictures)[i]), 0.95) << "item " << i << " leaves its corners clear";
            // Looking back at the earlier pictures compares each pair once and no picture with
            // itself.
            for (size_t j = 0; j < i; ++j)
                EXPECT_NE((*pictures)[i], (*pictures)[j]) << "items " << j << " and " << i;
        }
    // A bottle is taller than wide: its outline, not a square, fills the picture.
    const Picture& first = skins.front();
    // Both bounds start outside the picture on the far side, so the first opaque pixel sets them
    // both.
    int left = kSize, right = -1;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (first[(static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4 + 3] > 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_LT(right - left, kSize / 2);
}

// Drawn from the item: a skin whose liquid turns red shows red in its picture, and nothing else
// of it changes.
TEST(ItemIcons, TheSkinsPictureFollowsItsLiquid) {
    GameplayFixture f;
    ASSERT_TRUE(f.loaded);
    engine::SceneObject& skin = *f.bottle->ListBody().front();
    engine::MeshRenderer* liquid = nullptr;
    for (engine::SceneObject* part : skin.Children())
        if (part->Name() == "Liquid")
            liquid = part->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(liquid, nullptr);
    const Picture before = ItemIcons::PaintSkin(skin);
    // The material is changed in place between the two paintings, so the second can differ only if
    // painting reads the colour at the time of the call.
    liquid->GetMaterial(0)->SetColor("_Color", {0.95f, 0.05f, 0.05f, 1.0f});
    const Picture after = ItemIcons::PaintSkin(skin);
    EXPECT_GT(Dominated(after, 0), Dominated(before, 0) + 300) << "the liquid is red now";
    EXPECT_EQ(Covered(after), Covered(before)) << "the same outline";
}

// The shop paints its atlas when it is made, and every cell's image names a sprite of it.
TEST(ItemIcons, TheShopsCellsShowSpritesOfTheAtlas) {
    GameplayFixture f(3);
    ASSERT_TRUE(f.loaded);
    ASSERT_TRUE(f.RunUntilStartScreen());
    ASSERT_NE(Upright::ShowUIAs<Upright::SkinUI>(MorvaneSdk::UI::UITypeName::ChangeSkinUI), nullptr);
    auto* shop = f.Shown<Upright::SkinUI>();
    ASSERT_NE(shop, nullptr);
    auto& ui = f.harness.GetWorld().Service<engine::UiSystem>();
    auto database = f.harness.Cache().Load<Upright::SkinDatabase>("databases/skins").Value();
    // Cell i is held against database entry i, which ties the order of the shop's cells to the
    // order of the database list.
    for (size_t i = 0; i < shop->SkinItems().size(); ++i) {
        const std::string& key = shop->SkinItems()[i]->Icon()->Sprite();
        EXPECT_EQ(key, database->ListSKinDatas[i].Icon.Key());
        const auto found = ui.FindSprite(key);
        // Stops here on a missing sprite, as the next line reads through the pointer.
        ASSERT_NE(found.sprite, nullptr) << key;
        EXPECT_EQ(found.sprite->size, engine::Vec2(kSize, kSize));
    }
    for (size_t i = 0; i < shop->TrailItems().size(); ++i)
        EXPECT_NE(ui.FindSprite(shop->TrailItems()[i]->Icon()->Sprite()).sprite, nullptr);
    for (const char* glyph : {"sprites/shop/lock", "sprites/shop/play", "sprites/shop/coin"})
        EXPECT_NE(ui.FindSprite(glyph).sprite, nullptr) << glyph;
}

}  // namespace
