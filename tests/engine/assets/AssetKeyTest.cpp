/*
 * Checks which asset keys are accepted, what a refused key's message says and how a key maps to a
 * file path. The first tests call the key functions directly, where an empty problem text means a
 * good key; the last one goes through a whole scene load to show that loading applies the same
 * check.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/AssetKey.h"
#include "tests/engine/assets/TestTypes.h"

namespace {

using engine::AssetKey;
using testing::HasSubstr;

TEST(AssetKey, AcceptsRelativeKeysOfTheAllowedCharacters) {
    for (const char* key : {"scenes/gameplay", "ui/win", "a", "levels/level_01", "fx/trail-2.v2", "A/B/C"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(AssetKey::Problem(key), "");
    }
}

// The rule goes by segments and not by where the path ends up: "scenes/.." is refused although it
// leads only to the root itself.
TEST(AssetKey, RefusesKeysThatCouldLeaveTheContentRoot) {
    const struct {
        const char* key;
        const char* problem;
    } cases[] = {
        {"", "empty"},
        {"/etc/passwd", "absolute"},
        {"../secret", "'..' segment"},
        {"scenes/../../secret", "'..' segment"},
        {"scenes/..", "'..' segment"},
        {"scenes\\gameplay", "backslash"},
        {"scenes//gameplay", "empty segment"},
        {"scenes/", "empty segment"},
        {"./scenes", "'.' segment"},
        {"C:secret", "outside [A-Za-z0-9_./-]"},
        {"scenes/game play", "outside [A-Za-z0-9_./-]"},
        {"sc\xc3\xa8nes", "outside [A-Za-z0-9_./-]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_THAT(AssetKey::Problem(c.key), HasSubstr(c.problem));
    }
}

TEST(AssetKey, NamesAJsonFileUnderTheRoot) {
    EXPECT_EQ(AssetKey::FilePath("root", "scenes/gameplay"),
              std::filesystem::path("root/scenes/gameplay.json"));
    EXPECT_EQ(AssetKey::FileName("scenes/gameplay"), "scenes/gameplay.json");
}

TEST(AssetKey, AKeyOutsideTheRootIsNeverRead) {
    // The fixture root's parent holds real files; a key climbing there must still be refused.
    engine::Harness h(std::filesystem::path(assets_test::FixtureRoot()) / "scenes");
    assets_test::RegisterTestTypes(h.Registry());
    // From the root "scenes" this key leads back to a scene file that exists, so the load cannot
    // fail merely because the file is absent.
    auto result = h.Load("../scenes/plain");
    ASSERT_FALSE(result);
    EXPECT_THAT(result.Error(), HasSubstr("invalid asset key '../scenes/plain'"));
}

}  // namespace
