// libFuzzer target over the save file's reading path: the stream reader, then the save record
// decoder. Beyond "no crash, no hang, no leak", it checks what must hold for any input:
//  - a refusal is one message that starts with "offset N: ";
//  - a graph the reader accepts is one the writer accepts, and reading that back gives the same graph;
//  - a save record the decoder accepts encodes and decodes to itself, and survives its JSON form.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"
#include "sdk/save_data/GameDataJson.h"
#include "sdk/save_data/SaveDataCodec.h"
#include "tests/peer/GraphJson.h"

namespace {

using MorvaneSdk::GameTool::SaveData::GameDataJson;
using MorvaneSdk::GameTool::SaveData::SaveDataCodec;

void Require(bool condition) {
    if (!condition)
        std::abort();
}

void CheckRecord(const engine::nrbf::Graph& graph) {
    auto decoded = SaveDataCodec::FromGraph(graph);
    if (!decoded.Ok()) {
        Require(decoded.error.rfind("save record: ", 0) == 0);
        return;
    }
    auto encoded = SaveDataCodec::Encode(*decoded.data);
    Require(encoded.Ok());
    auto again = SaveDataCodec::Decode(encoded.bytes);
    Require(again.Ok() && *again.data == *decoded.data);
    auto parsed = GameDataJson::FromJson(GameDataJson::ToJson(*decoded.data));
    Require(parsed.Ok() && *parsed.data == *decoded.data);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto read = engine::nrbf::NrbfReader::Read(std::span<const std::uint8_t>(data, size));
    if (!read.Ok()) {
        Require(read.error.rfind("offset ", 0) == 0);
        return 0;
    }
    auto written = engine::nrbf::NrbfWriter::Write(*read.graph);
    Require(written.Ok());
    auto back = engine::nrbf::NrbfReader::Read(std::span<const std::uint8_t>(written.bytes));
    Require(back.Ok());
    Require(engine::nrbf::test::GraphJson::Describe(*back.graph) ==
            engine::nrbf::test::GraphJson::Describe(*read.graph));
    CheckRecord(*read.graph);
    return 0;
}
