/*
 * Loads the databases the game ships with, not fixtures, and checks the rules that other code
 * relies on. Every database goes through LoadCleanly, which fails the test on a load error or on
 * any logged warning or error. The common rule is that an entry's ID equals its position; beyond
 * that, skins must match bottle bodies in number, and references must be filled in.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Harness.h"
#include "engine/core/MemoryLogSink.h"
#include "game/data/DataTypes.h"
#include "game/data/GameAssetDatabase.h"
#include "game/data/LevelDatabase.h"
#include "game/data/SkinDatabase.h"

namespace {

using Upright::SkinData;
using Upright::SkinDatabase;

class ShippedDatabases : public ::testing::Test {
  protected:
    ShippedDatabases() : harness(UPRIGHT_SOURCE_DIR "/content") {
        Upright::RegisterDataTypes(harness.Registry());
    }

    // Misspelt field names only warn, so a clean load is part of what is checked.
    template <class T>
    std::shared_ptr<T> LoadCleanly(const std::string& key) {
        auto loaded = harness.Cache().Load<T>(key);
        EXPECT_TRUE(loaded) << loaded.Error();
        // The log is never cleared, so the count covers every load of the test so far; a warning
        // from an earlier key fails this check too.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u) << key;
        return loaded ? loaded.Value() : nullptr;
    }

    engine::MemoryLogSink log;
    engine::Harness harness;
};

TEST_F(ShippedDatabases, SkinsAndTrailsKeepTheShopRules) {
    auto database = LoadCleanly<SkinDatabase>("databases/skins");
    ASSERT_TRUE(database);
    struct Catalogue {
        const char* name;
        // Refers to the database's own vector, so the database pointer must stay alive throughout
        // the loop.
        const std::vector<SkinData>& list;
        size_t minimum;
    };
    for (const Catalogue& catalogue :
         {Catalogue{"skins", database->ListSKinDatas, 8}, Catalogue{"trails", database->ListTrailDatas, 6}}) {
        SCOPED_TRACE(catalogue.name);
        const std::vector<SkinData>& list = catalogue.list;
        ASSERT_GE(list.size(), catalogue.minimum);
        EXPECT_TRUE(list[0].IsBuyed) << "a new save starts on item 0, which must be owned";
        int advertItems = 0;
        int coinItems = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            SCOPED_TRACE(list[i].Name);
            EXPECT_EQ(list[i].ID, static_cast<int>(i));
            EXPECT_FALSE(list[i].Icon.Empty());
            // The advert flag is tested first, so an item that is both owned and bought by adverts
            // counts as an advert item. Owned items without the flag, such as item 0 may be, count
            // as neither kind.
            if (list[i].IsBuyAds) {
                EXPECT_GT(list[i].Cost, 0);
                ++advertItems;
            } else if (!list[i].IsBuyed) {
                ++coinItems;
            }
        }
        EXPECT_GT(advertItems, 0);
        EXPECT_GT(coinItems, 0);
    }
}

TEST_F(ShippedDatabases, OneLoadableBottleBodyPerSkinInSkinOrder) {
    auto skins = LoadCleanly<SkinDatabase>("databases/skins");
    auto assets = LoadCleanly<Upright::GameAssetDatabase>("databases/game_assets");
    ASSERT_TRUE(skins && assets);
    // Bodies are looked up by position, so a skin without a partner here would have no bottle to
    // show.
    ASSERT_EQ(assets->ListBottleBody.size(), skins->ListSKinDatas.size());
    for (size_t i = 0; i < assets->ListBottleBody.size(); ++i) {
        const Upright::GameAssetData& body = assets->ListBottleBody[i];
        EXPECT_EQ(body.ID, static_cast<int>(i));
        auto prefab = harness.Cache().Load<engine::Prefab>(body.AssetRef.Key());
        EXPECT_TRUE(prefab) << prefab.Error();
    }
    // Counted again because the prefabs were loaded after the check in LoadCleanly.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(ShippedDatabases, LevelEntriesAreNumberedAndNameTheirMaps) {
    auto levels = LoadCleanly<Upright::LevelDatabase>("databases/levels");
    ASSERT_TRUE(levels);
    for (size_t i = 0; i < levels->ListLevel.size(); ++i) {
        EXPECT_EQ(levels->ListLevel[i].ID, static_cast<int>(i));
        // Only checks that a reference is set; the map itself is not loaded here.
        EXPECT_FALSE(levels->ListLevel[i].LevelRef.Empty()) << levels->ListLevel[i].Name;
    }
}

}  // namespace
