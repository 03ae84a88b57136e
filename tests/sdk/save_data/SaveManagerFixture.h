#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/MemoryLogSink.h"
#include "engine/core/World.h"
#include "sdk/save_data/SaveDataCodec.h"
#include "sdk/save_data/TypedSaveManager.h"
#include "tests/peer/ScratchFolder.h"

namespace MorvaneSdk::GameTool::SaveData::Testing {

// A catalogue entry with the fields the save manager reads, as the game's skin records have them.
struct TestItem {
    std::int32_t ID = 0;
    bool IsBuyed = false;
    bool IsBuyAds = false;

    static void Describe(engine::TypeBuilder<TestItem>& t) {
        t.Field("ID", &TestItem::ID);
        t.Field("IsBuyed", &TestItem::IsBuyed);
        t.Field("IsBuyAds", &TestItem::IsBuyAds);
    }
};

class TestCatalogue : public engine::DataAsset {
  public:
    std::vector<TestItem> ListSKinDatas;
    std::vector<TestItem> ListTrailDatas;

    static void Describe(engine::TypeBuilder<TestCatalogue>& t) {
        t.Field("ListSKinDatas", &TestCatalogue::ListSKinDatas);
        t.Field("ListTrailDatas", &TestCatalogue::ListTrailDatas);
    }
};

// Records every raise; onRaise runs inside the raise, where a listener would.
class CoinSpy : public engine::DataAsset {
  public:
    std::vector<std::int32_t> raised;
    std::function<void(std::int32_t)> onRaise;

    void RaiseEvent(std::int32_t value) {
        raised.push_back(value);
        if (onRaise)
            onRaise(value);
    }
};

using TestSaveManager = TypedSaveManager<TestCatalogue, CoinSpy>;

// Skins: 0 owned from the start, 1 and 3 coin items, 2 an advert item. Trails: 0 owned, 1 advert, 2 coin.
inline std::shared_ptr<TestCatalogue> SampleCatalogue() {
    auto catalogue = std::make_shared<TestCatalogue>();
    catalogue->ListSKinDatas = {{0, true, false}, {1, false, false}, {2, false, true}, {3, false, false}};
    catalogue->ListTrailDatas = {{0, true, false}, {1, false, true}, {2, false, false}};
    return catalogue;
}

// A world with a save manager over a scratch data folder. Start() builds the manager the way a
// scene file does: fields set before its creation step.
class SaveManagerTest : public ::testing::Test {
  protected:
    void SetUp() override { SaveManager::SetDataFolder(_folder.Path()); }
    void TearDown() override {
        _world.reset();
        SaveManager::SetDataFolder({});
    }

    TestSaveManager& Start() {
        if (!_world)
            _world = std::make_unique<engine::World>();
        engine::SceneObject& object = _world->CreateObject("save");
        object.SetActive(false);
        auto& manager = object.AddComponent<TestSaveManager>();
        manager.SetSkinDatabase(_catalogue);
        manager.SetCoinChangeEvent(_coins);
        object.SetActive(true);
        return manager;
    }

    // A new run of the game over the same data folder.
    TestSaveManager& Restart() {
        _world.reset();
        return Start();
    }

    std::filesystem::path SaveFile() const { return SaveManager::SaveFilePath(); }
    std::vector<std::uint8_t> FileBytes() const { return engine::nrbf::test::ReadBytes(SaveFile()); }
    GameData FileRecord() const {
        auto decoded = SaveDataCodec::Decode(FileBytes());
        EXPECT_TRUE(decoded.Ok()) << decoded.error;
        return decoded.data.value_or(GameData{});
    }
    void WriteRecord(const GameData& data) const {
        engine::nrbf::test::WriteBytes(SaveFile(), SaveDataCodec::Encode(data).bytes);
    }

    engine::nrbf::test::ScratchFolder _folder{"save-manager"};
    engine::MemoryLogSink _log;
    std::shared_ptr<TestCatalogue> _catalogue = SampleCatalogue();
    std::shared_ptr<CoinSpy> _coins = std::make_shared<CoinSpy>();
    std::unique_ptr<engine::World> _world;
};

}  // namespace MorvaneSdk::GameTool::SaveData::Testing
