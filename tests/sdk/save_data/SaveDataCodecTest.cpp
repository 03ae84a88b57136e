#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>

#include "engine/serialization/NrbfWriter.h"
#include "sdk/save_data/SaveDataCodec.h"

namespace {

using namespace engine::nrbf;
using MorvaneSdk::GameTool::SaveData::GameData;
using MorvaneSdk::GameTool::SaveData::ItemSaveData;
using MorvaneSdk::GameTool::SaveData::SaveDataCodec;

GameData Sample() {
    GameData data;
    data.IsNotFirstGame = true;
    data.Coin = 250;
    data.Level = 7;
    data.PlayerBodyID = 2;
    data.PlayerTrailID = 1;
    data.ListSkins = std::vector<ItemSaveData>{{0, true, 0}, {1, false, 2}, {2, false, 0}};
    data.ListTrails = std::vector<ItemSaveData>{{0, true, 0}, {1, true, 1}};
    return data;
}

TEST(SaveDataCodecTest, RecordsSurviveEncodingAndDecoding) {
    std::vector<GameData> records = {GameData{}, Sample()};
    GameData extremes = Sample();
    extremes.Coin = std::numeric_limits<std::int32_t>::max();
    extremes.Diamond = std::numeric_limits<std::int32_t>::min();
    extremes.Level = -1;
    extremes.Ver = "1.0 \xE2\x80\x93 \xC3\xBC\xF0\x9F\x8D\xBE";
    extremes.PlayerName = "";
    extremes.ListSkins = std::vector<ItemSaveData>{};
    extremes.ListTrails.reset();
    records.push_back(extremes);
    GameData many = Sample();
    many.ListSkins->resize(400, {9, true, 3});
    records.push_back(many);

    for (const GameData& record : records) {
        auto encoded = SaveDataCodec::Encode(record);
        ASSERT_TRUE(encoded.Ok()) << encoded.error;
        auto decoded = SaveDataCodec::Decode(encoded.bytes);
        ASSERT_TRUE(decoded.Ok()) << decoded.error;
        EXPECT_EQ(*decoded.data, record);
    }
}

// Where the parts of an encoded sample sit in its graph.
struct Parts {
    NodeId root, skins, skinArray, firstSkin;
};

Parts Locate(const Graph& g) {
    Parts p{};
    p.root = g.Root();
    p.skins = g.ClassAt(p.root)->values[8].GetNode();
    p.skinArray = g.ClassAt(p.skins)->values[0].GetNode();
    p.firstSkin = g.ArrayAt(p.skinArray)->elements[0].GetNode();
    return p;
}

ClassNode& ClassOf(Graph& g, NodeId id) {
    return std::get<ClassNode>(g.At(id));
}
ArrayNode& ArrayOf(Graph& g, NodeId id) {
    return std::get<ArrayNode>(g.At(id));
}

// Rewrites a class's description (and its values alike) through `change`.
void Redescribe(Graph& g, NodeId id, const std::function<void(ClassInfo&, std::vector<Value>&)>& change) {
    ClassNode& object = ClassOf(g, id);
    auto info = std::make_shared<ClassInfo>(*object.info);
    change(*info, object.values);
    object.info = info;
}

void Reverse(ClassInfo& info, std::vector<Value>& values) {
    std::reverse(info.members.begin(), info.members.end());
    std::reverse(values.begin(), values.end());
}

void Untype(ClassInfo& info, std::vector<Value>&) {
    info.typed = false;
    for (MemberInfo& member : info.members)
        member.type = MemberType::Object();
}

struct Variant {
    const char* name;
    std::function<void(Graph&, const Parts&)> change;
    std::function<void(GameData&)> expected;
};

const Variant kAccepted[] = {
    {"members in another order",
     [](Graph& g, const Parts& p) {
         Redescribe(g, p.root, Reverse);
         Redescribe(g, p.skins, Reverse);
         Redescribe(g, p.firstSkin, Reverse);
     },
     [](GameData&) {}},
    {"classes without member types",
     [](Graph& g, const Parts& p) {
         Redescribe(g, p.root, Untype);
         Redescribe(g, p.skins, Untype);
         Redescribe(g, p.firstSkin, Untype);
     },
     [](GameData&) {}},
    {"spare capacity", [](Graph& g, const Parts& p) { ArrayOf(g, p.skinArray).elements.resize(8); },
     [](GameData&) {}},
    {"a stale entry past the size",
     [](Graph& g, const Parts& p) { ArrayOf(g, p.skinArray).elements.push_back(Value::Ref(p.firstSkin)); },
     [](GameData&) {}},
    {"lists and entries shared",
     [](Graph& g, const Parts& p) {
         ClassOf(g, p.root).values[9] = Value::Ref(p.skins);
         ArrayOf(g, p.skinArray).elements[2] = Value::Ref(p.firstSkin);
     },
     [](GameData& d) {
         (*d.ListSkins)[2] = (*d.ListSkins)[0];
         d.ListTrails = d.ListSkins;
     }},
    {"a shorter size",
     [](Graph& g, const Parts& p) { ClassOf(g, p.skins).values[1] = Value::Of(Primitive::Int32(1)); },
     [](GameData& d) { d.ListSkins->resize(1); }},
};

TEST(SaveDataCodecTest, DecodesAnyValidStreamOfTheRecordsGraph) {
    for (const Variant& variant : kAccepted) {
        Graph g = SaveDataCodec::ToGraph(Sample());
        variant.change(g, Locate(g));
        auto written = NrbfWriter::Write(g);
        ASSERT_TRUE(written.Ok()) << variant.name << ": " << written.error;
        auto decoded = SaveDataCodec::Decode(written.bytes);
        ASSERT_TRUE(decoded.Ok()) << variant.name << ": " << decoded.error;
        GameData expected = Sample();
        variant.expected(expected);
        EXPECT_EQ(*decoded.data, expected) << variant.name;
    }
}

struct Refusal {
    const char* name;
    std::function<void(Graph&, const Parts&)> change;
    const char* message;
};

void SetMember(Graph& g, NodeId id, std::size_t index, Value value) {
    ClassOf(g, id).values[index] = value;
}

const Refusal kRefused[] = {
    {"another root class",
     [](Graph& g, const Parts& p) {
         Redescribe(g, p.root, [](ClassInfo& i, auto&) { i.name = "Other.GameData"; });
     },
     "the root object is not a MorvaneSdk.GameTool.SaveData.GameData of library Upright, Version=0.0.0.0"},
    {"another library",
     [](Graph& g, const Parts& p) {
         Redescribe(g, p.root, [](ClassInfo& i, auto&) { i.library = "Upright, Version=2.0.0.0"; });
     },
     "the root object is not a"},
    {"the root is a list", [](Graph& g, const Parts& p) { g.SetRoot(p.skins); }, "the root object is not a"},
    {"a missing member",
     [](Graph& g, const Parts& p) {
         Redescribe(g, p.root, [](ClassInfo& i, auto& v) {
             i.members.erase(i.members.begin() + 3);
             v.erase(v.begin() + 3);
         });
     },
     "save record: GameData: member Coin is missing"},
    {"an unknown member",
     [](Graph& g, const Parts& p) {
         Redescribe(g, p.firstSkin, [](ClassInfo& i, auto& v) {
             i.members.push_back({"Extra", MemberType::Primitive(PrimitiveType::Int32)});
             v.push_back(Value::Of(Primitive::Int32(1)));
         });
     },
     "GameData.ListSkins[0]: unknown member Extra"},
    {"a wider integer",
     [](Graph& g, const Parts& p) {
         Redescribe(g, p.root, [](ClassInfo& i, auto& v) {
             i.members[3].type = MemberType::Primitive(PrimitiveType::Int64);
             v[3] = Value::Of(Primitive::Int64(1));
         });
     },
     "GameData.Coin: expected an Int32"},
    {"a flag as an integer",
     [](Graph& g, const Parts& p) {
         Redescribe(g, p.firstSkin, [](ClassInfo& i, auto& v) {
             i.members[1].type = MemberType::Primitive(PrimitiveType::Int32);
             v[1] = Value::Of(Primitive::Int32(1));
         });
     },
     "GameData.ListSkins[0].IsBuyed: expected a Boolean"},
    {"a version that is no string",
     [](Graph& g, const Parts& p) {
         Redescribe(g, p.root, Untype);
         SetMember(g, p.root, 1, Value::Of(Primitive::Int32(3)));
     },
     "GameData.Ver: expected a string or null"},
    {"a list of something else",
     [](Graph& g, const Parts& p) { SetMember(g, p.root, 8, Value::Ref(p.firstSkin)); },
     "GameData.ListSkins: expected a list of ItemSaveData or null"},
    {"no item array", [](Graph& g, const Parts& p) { SetMember(g, p.skins, 0, Value::Null()); },
     "GameData.ListSkins._items: expected an array of ItemSaveData"},
    {"an object array",
     [](Graph& g, const Parts& p) { ArrayOf(g, p.skinArray).element = MemberType::Object(); },
     "GameData.ListSkins._items: expected an array of ItemSaveData"},
    {"a size past the array",
     [](Graph& g, const Parts& p) { SetMember(g, p.skins, 1, Value::Of(Primitive::Int32(4))); },
     "GameData.ListSkins._size: 4 is outside the item array's 3 slots"},
    {"a negative size",
     [](Graph& g, const Parts& p) { SetMember(g, p.skins, 1, Value::Of(Primitive::Int32(-1))); },
     "GameData.ListSkins._size: -1 is outside"},
    {"a null entry", [](Graph& g, const Parts& p) { ArrayOf(g, p.skinArray).elements[1] = Value::Null(); },
     "GameData.ListSkins[1]: an entry is null"},
    {"an entry of another class",
     [](Graph& g, const Parts& p) { ArrayOf(g, p.skinArray).elements[1] = Value::Ref(p.skins); },
     "GameData.ListSkins[1]: expected an ItemSaveData"},
};

TEST(SaveDataCodecTest, RefusesAnythingElseNamingTheField) {
    for (const Refusal& refusal : kRefused) {
        Graph g = SaveDataCodec::ToGraph(Sample());
        refusal.change(g, Locate(g));
        auto decoded = SaveDataCodec::FromGraph(g);
        EXPECT_FALSE(decoded.Ok()) << refusal.name;
        EXPECT_NE(decoded.error.find(refusal.message), std::string::npos)
            << refusal.name << ": got \"" << decoded.error << "\"";
    }
}

TEST(SaveDataCodecTest, BadBytesAndUnwritableTextAreRefusedNotCrashedOn) {
    const std::vector<std::uint8_t> garbage = {0, 1, 0, 0, 0, 0xFF};
    auto decoded = SaveDataCodec::Decode(garbage);
    EXPECT_FALSE(decoded.Ok());
    EXPECT_EQ(decoded.error, "offset 5: the stream ends inside the header id");

    GameData record = Sample();
    record.PlayerName = "\xC3";
    auto encoded = SaveDataCodec::Encode(record);
    EXPECT_FALSE(encoded.Ok());
    EXPECT_NE(encoded.error.find("not valid UTF-8"), std::string::npos) << encoded.error;
    EXPECT_TRUE(encoded.bytes.empty());
}

}  // namespace
