/*
 * Tests the codec that turns a GameData into NRBF bytes and back, without touching files. Besides
 * a plain round trip, the tests build a graph from Sample(), find its parts with Locate and let a
 * table entry alter it. Accepted variants go through the writer and Decode and must give Sample()
 * with the entry's own edit; refused ones go to FromGraph and must give an error holding the
 * entry's message. The numeric indices rest on the member order that ToGraph lays out.
 */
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

// The tables below count on this shape: three skins, so that indices 1 and 2 exist and a size of 4
// is too large, and a first skin that is bought.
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
    // Limits of the integers, text with UTF-8 sequences of two, three and four bytes, and an empty
    // list beside an absent one, which must stay distinct after decoding.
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
    // Keeps the three skins of the sample and appends 397 copies of the given item.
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

// Follows the references from the root: value 8 is ListSkins, value 0 of that list is its item
// array, and element 0 of the array is the first skin. It must run before a change moves the
// members; the ids it returns stay good afterwards, since they do not depend on member positions.
Parts Locate(const Graph& g) {
    Parts p{};
    p.root = g.Root();
    p.skins = g.ClassAt(p.root)->values[8].GetNode();
    p.skinArray = g.ClassAt(p.skins)->values[0].GetNode();
    p.firstSkin = g.ArrayAt(p.skinArray)->elements[0].GetNode();
    return p;
}

// Gives the node itself for editing; std::get throws if the id belongs to another kind of node.
ClassNode& ClassOf(Graph& g, NodeId id) {
    return std::get<ClassNode>(g.At(id));
}
ArrayNode& ArrayOf(Graph& g, NodeId id) {
    return std::get<ArrayNode>(g.At(id));
}

// Rewrites a class's description (and its values alike) through `change`.
void Redescribe(Graph& g, NodeId id, const std::function<void(ClassInfo&, std::vector<Value>&)>& change) {
    ClassNode& object = ClassOf(g, id);
    // The description sits behind a shared pointer, so a copy is altered and any other node that
    // points to the old one keeps it.
    auto info = std::make_shared<ClassInfo>(*object.info);
    change(*info, object.values);
    object.info = info;
}

// Both vectors are turned, so that member i still belongs to value i.
void Reverse(ClassInfo& info, std::vector<Value>& values) {
    std::reverse(info.members.begin(), info.members.end());
    std::reverse(values.begin(), values.end());
}

// The members keep the types their values are written with; only the record leaves them out.
void Untype(ClassInfo& info, std::vector<Value>&) {
    info.typed = false;
}

void Relibrary(Graph& g, const Parts& p, const std::string& library) {
    // The other skins and the list keep their descriptions, so the old and the new library name
    // meet in one graph.
    for (NodeId id : {p.root, p.firstSkin})
        Redescribe(g, id, [&](ClassInfo& i, auto&) { i.library = library; });
    ArrayOf(g, p.skinArray).element.library = library;
}

// The second function repeats on a plain record what the first does to the graph; where it is
// empty, the altered graph must still decode to Sample().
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
         // Index 9 is ListTrails, so both lists of the record now refer to one node.
         ClassOf(g, p.root).values[9] = Value::Ref(p.skins);
         ArrayOf(g, p.skinArray).elements[2] = Value::Ref(p.firstSkin);
     },
     [](GameData& d) {
         (*d.ListSkins)[2] = (*d.ListSkins)[0];
         // Has to follow the line above, because the shared list carries the replaced entry too.
         d.ListTrails = d.ListSkins;
     }},
    {"a shorter size",
     [](Graph& g, const Parts& p) { ClassOf(g, p.skins).values[1] = Value::Of(Primitive::Int32(1)); },
     [](GameData& d) { d.ListSkins->resize(1); }},
    {"the game's library of another version, culture and key",
     [](Graph& g, const Parts& p) {
         // Only the simple name before the first comma agrees with the game's library; the next
         // entry shows that its letter case does not count either.
         Relibrary(g, p, "Upright, Version=3.2.1.0, Culture=de-DE, PublicKeyToken=0123456789abcdef");
     },
     [](GameData&) {}},
    {"the library's bare name", [](Graph& g, const Parts& p) { Relibrary(g, p, "upright"); },
     [](GameData&) {}},
    {"the list as a class of the core library",
     [](Graph& g, const Parts& p) {
         Redescribe(g, p.skins, [](ClassInfo& i, auto&) {
             i.library = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
             i.name =
                 "System.Collections.Generic.List`1[[MorvaneSdk.GameTool.SaveData.ItemSaveData, Upright]]";
         });
     },
     [](GameData&) {}},
    {"members a later version added",
     [](Graph& g, const Parts& p) {
         for (NodeId id : {p.root, p.skins, p.firstSkin})
             Redescribe(g, id, [](ClassInfo& i, auto& v) {
                 // Inserted at position 1 in members and values alike, which moves the later ones
                 // up: Coin goes from 3 to 4 and is found only if the decoder looks members up by
                 // name.
                 i.members.insert(i.members.begin() + 1,
                                  {"Added", MemberType::Primitive(PrimitiveType::Int64)});
                 v.insert(v.begin() + 1, Value::Of(Primitive::Int64(5)));
             });
     },
     [](GameData&) {}},
    {"members an earlier version lacked",
     [](Graph& g, const Parts& p) {
         auto drop = [](const char* name) {
             // The name is captured by value, since this function outlives the call of drop that
             // makes it.
             return [name](ClassInfo& i, std::vector<Value>& v) {
                 const std::size_t at = *i.FindMember(name);
                 i.members.erase(i.members.begin() + static_cast<std::ptrdiff_t>(at));
                 v.erase(v.begin() + static_cast<std::ptrdiff_t>(at));
             };
         };
         Redescribe(g, p.root, drop("Coin"));
         // Looking up by name matters here: with Coin gone, ListTrails has moved from index 9 to
         // 8.
         Redescribe(g, p.root, drop("ListTrails"));
         Redescribe(g, p.skins, drop("_version"));
         Redescribe(g, p.firstSkin, drop("IsBuyed"));
     },
     [](GameData& d) {
         // Absent members take defaults: the coin falls from 250 to 0, and only the first skin
         // loses its flag, as only its description was changed.
         d.Coin = 0;
         d.ListTrails.reset();
         (*d.ListSkins)[0].IsBuyed = false;
     }},
};

TEST(SaveDataCodecTest, DecodesAnyValidStreamOfTheRecordsGraph) {
    for (const Variant& variant : kAccepted) {
        Graph g = SaveDataCodec::ToGraph(Sample());
        variant.change(g, Locate(g));
        // Going through real bytes shows that the writer takes the variant as a graph it can write
        // before the decoder is judged on it.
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

// Each message names the path to the offending field. A null item array counts as having 0 slots,
// so the list's size of 3 is refused for the same reason as a size of 4 over three slots.
const Refusal kRefused[] = {
    {"another root class",
     [](Graph& g, const Parts& p) {
         Redescribe(g, p.root, [](ClassInfo& i, auto&) { i.name = "Other.GameData"; });
     },
     "the root object is not a MorvaneSdk.GameTool.SaveData.GameData"},
    {"another assembly",
     [](Graph& g, const Parts& p) {
         // The name merely begins with the game's library name, so a prefix match would wrongly
         // accept it.
         Redescribe(g, p.root, [](ClassInfo& i, auto&) { i.library = "Uprightly, Version=0.0.0.0"; });
     },
     "the root object's class is of the library 'Uprightly, Version=0.0.0.0', not of the game's library "
     "Upright"},
    {"items of another assembly",
     [](Graph& g, const Parts& p) { ArrayOf(g, p.skinArray).element.library = "Other"; },
     "GameData.ListSkins._items: expected an array of ItemSaveData"},
    {"the root is a list", [](Graph& g, const Parts& p) { g.SetRoot(p.skins); }, "the root object is not a"},
    {"a wider integer",
     [](Graph& g, const Parts& p) {
         Redescribe(g, p.root, [](ClassInfo& i, auto& v) {
             // Index 3 is Coin. Type and value change together; the value 1 would fit an Int32, so
             // it is the type that gets refused.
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
     "GameData.ListSkins._size: 3 is outside the item array's 0 slots"},
    {"an object array",
     [](Graph& g, const Parts& p) { ArrayOf(g, p.skinArray).element = MemberType::Object(); },
     "GameData.ListSkins._items: expected an array of ItemSaveData"},
    {"a size past the array",
     [](Graph& g, const Parts& p) { SetMember(g, p.skins, 1, Value::Of(Primitive::Int32(4))); },
     "GameData.ListSkins._size: 4 is outside the item array's 3 slots"},
    {"a negative size",
     [](Graph& g, const Parts& p) { SetMember(g, p.skins, 1, Value::Of(Primitive::Int32(-1))); },
     "GameData.ListSkins._size: -1 is outside"},
    {"an entry of another class",
     [](Graph& g, const Parts& p) { ArrayOf(g, p.skinArray).elements[1] = Value::Ref(p.skins); },
     "GameData.ListSkins[1]: expected an ItemSaveData"},
};

TEST(SaveDataCodecTest, ANullEntryIsReportedAndKeepsTheRestOfTheRecordInPlace) {
    Graph g = SaveDataCodec::ToGraph(Sample());
    const Parts p = Locate(g);
    ArrayOf(g, p.skinArray).elements[1] = Value::Null();
    auto written = NrbfWriter::Write(g);
    ASSERT_TRUE(written.Ok()) << written.error;

    auto decoded = SaveDataCodec::Decode(written.bytes);
    ASSERT_TRUE(decoded.Ok()) << decoded.error;
    GameData expected = Sample();
    (*expected.ListSkins)[1] = ItemSaveData{};  // a default entry holds the place
    EXPECT_EQ(*decoded.data, expected);
    // The braces make a vector with the single index 1, the position of the null, not a vector of
    // one zero.
    EXPECT_EQ(decoded.nullSkins, std::vector<std::size_t>{1});
    EXPECT_TRUE(decoded.nullTrails.empty());
    EXPECT_EQ(decoded.warnings,
              std::vector<std::string>{"GameData.ListSkins[1] is null; the item takes its default"});
}

TEST(SaveDataCodecTest, RefusesAnythingElseNamingTheField) {
    for (const Refusal& refusal : kRefused) {
        Graph g = SaveDataCodec::ToGraph(Sample());
        refusal.change(g, Locate(g));
        // Called on the graph directly, so the error comes from the codec's own checks and not
        // from the reader of bytes.
        auto decoded = SaveDataCodec::FromGraph(g);
        EXPECT_FALSE(decoded.Ok()) << refusal.name;
        EXPECT_NE(decoded.error.find(refusal.message), std::string::npos)
            << refusal.name << ": got \"" << decoded.error << "\"";
    }
}

TEST(SaveDataCodecTest, BadBytesAndUnwritableTextAreRefusedNotCrashedOn) {
    // One byte of record type and four of root id fill offsets 0 to 4; the header id starts at
    // offset 5 and needs four bytes, but only one is left.
    const std::vector<std::uint8_t> garbage = {0, 1, 0, 0, 0, 0xFF};
    auto decoded = SaveDataCodec::Decode(garbage);
    EXPECT_FALSE(decoded.Ok());
    EXPECT_EQ(decoded.error, "offset 5: the stream ends inside the header id");

    GameData record = Sample();
    // This byte opens a two-byte UTF-8 sequence whose second byte is absent.
    record.PlayerName = "\xC3";
    auto encoded = SaveDataCodec::Encode(record);
    EXPECT_FALSE(encoded.Ok());
    EXPECT_NE(encoded.error.find("not valid UTF-8"), std::string::npos) << encoded.error;
    EXPECT_TRUE(encoded.bytes.empty());
}

}  // namespace
