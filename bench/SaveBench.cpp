#include <benchmark/benchmark.h>

#include <cstdlib>

#include "sdk/save_data/SaveDataCodec.h"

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
