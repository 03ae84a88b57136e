/*
 * Times the encoding and decoding of save data in memory, then a whole save to disk through the
 * save manager. All of them work on the same typical record, so the disk time can be set against
 * the encoding it includes. The disk benchmark gives the manager a folder named after the process
 * id, then clears that setting and deletes the folder. A failed decode or save aborts the process,
 * so a failure is not timed as a result.
 */
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "sdk/save_data/SaveDataCodec.h"
#include "sdk/save_data/TypedSaveManager.h"

namespace {

using MorvaneSdk::GameTool::SaveData::GameData;
using MorvaneSdk::GameTool::SaveData::ItemSaveData;
using MorvaneSdk::GameTool::SaveData::SaveDataCodec;

// A record as the game keeps it a while into play: ten skins, ten trails, a few owned.
GameData TypicalRecord() {
    GameData data;
    data.IsNotFirstGame = true;
    data.Coin = 1250;
    data.Level = 17;
    data.PlayerBodyID = 3;
    data.PlayerTrailID = 2;
    data.ListSkins.emplace();
    data.ListTrails.emplace();
    // The flag is true for skins 0, 3, 6 and 9 and for the even trails; the skins' last value
    // cycles from 0 to 3.
    for (int i = 0; i < 10; ++i) {
        data.ListSkins->push_back({i, i % 3 == 0, i % 4});
        data.ListTrails->push_back({i, i % 2 == 0, 0});
    }
    return data;
}

void EncodeTypicalSave(benchmark::State& state) {
    const GameData data = TypicalRecord();
    for (auto _ : state) {
        auto encoded = SaveDataCodec::Encode(data);
        benchmark::DoNotOptimize(encoded.bytes.data());
    }
}
BENCHMARK(EncodeTypicalSave);

void DecodeTypicalSave(benchmark::State& state) {
    const auto bytes = SaveDataCodec::Encode(TypicalRecord()).bytes;
    state.counters["bytes"] = static_cast<double>(bytes.size());
    for (auto _ : state) {
        auto decoded = SaveDataCodec::Decode(bytes);
        if (!decoded.Ok())
            std::abort();
        benchmark::DoNotOptimize(decoded.data->Coin);
    }
}
BENCHMARK(DecodeTypicalSave);

}  // namespace

// ---- a whole crash-safe save, as every setter and ChangeCoin of the save manager does it

namespace {

struct BenchItem {
    std::int32_t ID = 0;
    bool IsBuyed = false;
    bool IsBuyAds = false;
};
struct BenchCatalogue : engine::DataAsset {
    std::vector<BenchItem> ListSKinDatas = std::vector<BenchItem>(10);
    std::vector<BenchItem> ListTrailDatas = std::vector<BenchItem>(10);
};
struct BenchCoins : engine::DataAsset {
    // Does nothing, so a raised coin event adds no listener work to the save.
    void RaiseEvent(std::int32_t) {}
};

// Encoding, the temporary file, its flush to storage, the rename and the folder's flush: on a real
// disk the two flushes dominate.
void SaveGameDataToDisk(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("upright-bench-save-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    MorvaneSdk::GameTool::SaveData::SaveManager::SetDataFolder(folder);
    {
        engine::World world;
        engine::SceneObject& object = world.CreateObject("save");
        // Kept inactive until the catalogue is set, so that activation finds it in place.
        object.SetActive(false);
        auto& manager =
            object
                .AddComponent<MorvaneSdk::GameTool::SaveData::TypedSaveManager<BenchCatalogue, BenchCoins>>();
        manager.SetSkinDatabase(std::make_shared<BenchCatalogue>());
        object.SetActive(true);
        // Assigned after activation, so the typical record is what gets saved, whatever activation
        // put there.
        manager.GameData() = TypicalRecord();
        for (auto _ : state)
            if (!manager.SaveGameData())
                std::abort();
    }
    // The block above has ended, so the world and its manager are gone before the folder is.
    MorvaneSdk::GameTool::SaveData::SaveManager::SetDataFolder({});
    std::filesystem::remove_all(folder);
}
BENCHMARK(SaveGameDataToDisk)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
