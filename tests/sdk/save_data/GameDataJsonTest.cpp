/*
 * Checks how GameDataJson writes a save record as JSON and reads it back. Printing has a fixed
 * field order and layout, and reading accepts records with missing fields but refuses unknown
 * names, wrong types and numbers out of range. FromJson reports failure through its result, so
 * callers check Ok() before using data, and error holds a single line that names the offending
 * field where there is one.
 */
#include <gtest/gtest.h>

#include "sdk/save_data/GameDataJson.h"

namespace {

using MorvaneSdk::GameTool::SaveData::GameData;
using MorvaneSdk::GameTool::SaveData::GameDataJson;
using MorvaneSdk::GameTool::SaveData::ItemSaveData;

TEST(GameDataJsonTest, PrintsTheFieldsInDeclarationOrder) {
    GameData data;
    data.IsNotFirstGame = true;
    data.PlayerName = "Zo\xC3\xAB";
    data.Coin = 5;
    data.ListSkins = std::vector<ItemSaveData>{{3, true, 1}};
    EXPECT_EQ(GameDataJson::ToJson(data), R"({
  "IsNotFirstGame": true,
  "Ver": null,
  "PlayerName": "Zoë",
  "Coin": 5,
  "Diamond": 0,
  "Level": 0,
  "PlayerBodyID": 0,
  "PlayerTrailID": 0,
  "ListSkins": [
    {
      "ID": 3,
      "IsBuyed": true,
      "CountAds": 1
    }
  ],
  "ListTrails": null
})");
}

TEST(GameDataJsonTest, ReadsWhatItPrintsAndDefaultsWhatIsMissing) {
    GameData data;
    data.Ver = "x";
    data.Level = -3;
    // An empty list must come back as an empty list, not as null, which stands for a list that was
    // never set.
    data.ListSkins = std::vector<ItemSaveData>{};
    // The lowest int is written as a subtraction because 2147483648 does not fit an int, even with
    // a minus sign in front.
    data.ListTrails = std::vector<ItemSaveData>{{1, false, 2147483647}, {2, true, -2147483647 - 1}};
    auto back = GameDataJson::FromJson(GameDataJson::ToJson(data));
    ASSERT_TRUE(back.Ok()) << back.error;
    EXPECT_EQ(*back.data, data);

    // Fields left out keep their defaults, inside list items too: {"ID": 4} reads as {4, false,
    // 0}.
    auto sparse = GameDataJson::FromJson(R"({"Coin": 100, "ListSkins": [{"ID": 4}]})");
    ASSERT_TRUE(sparse.Ok()) << sparse.error;
    GameData expected;
    expected.Coin = 100;
    expected.ListSkins = std::vector<ItemSaveData>{{4, false, 0}};
    EXPECT_EQ(*sparse.data, expected);
}

TEST(GameDataJsonTest, RefusesWhatIsNotARecordWithOneLineNamingTheField) {
    // Each message needs to be only a part of the error. The range cases lie one step outside int,
    // list positions count from zero, and names are case-sensitive, so "Id" is unknown. The last
    // case cuts a two-byte UTF-8 character in half.
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {"", "syntax error"},
        {"{\"Coin\": 1,}", "syntax error"},
        {"[1]", "the save record must be a JSON object"},
        {R"({"Coins": 1})", "unknown field Coins"},
        {R"({"Coin": "1"})", "Coin: expected an integer"},
        {R"({"Coin": 1.5})", "Coin: expected an integer"},
        {R"({"Level": 2147483648})", "Level: 2147483648 is outside the 32-bit range"},
        {R"({"Level": -2147483649})", "Level: -2147483649 is outside the 32-bit range"},
        {R"({"IsNotFirstGame": 1})", "IsNotFirstGame: expected true or false"},
        {R"({"Ver": 3})", "Ver: expected a string or null"},
        {R"({"ListSkins": {}})", "ListSkins: expected an array or null"},
        {R"({"ListTrails": [{"ID": 1}, 2]})", "ListTrails[1]: expected an object"},
        {R"({"ListTrails": [{"Id": 1}]})", "ListTrails[0]: unknown field Id"},
        {R"({"ListSkins": [{"IsBuyed": "yes"}]})", "ListSkins[0].IsBuyed: expected true or false"},
        {"{\"Ver\": \"\xC3\"}", "invalid string"},
    };
    for (const auto& c : cases) {
        auto parsed = GameDataJson::FromJson(c.json);
        EXPECT_FALSE(parsed.Ok()) << c.json;
        EXPECT_NE(parsed.error.find(c.message), std::string::npos)
            << c.json << ": got \"" << parsed.error << "\"";
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << parsed.error;
    }
}

}  // namespace
