/*
 * Checks the writer by taking its output back through the reader, by looking for exact bytes and
 * by handing it graphs it must refuse. EveryKind builds one broad graph, and its round trip is
 * judged twice: by the description of the graph and by the bytes of a second write. Two smaller
 * tests pin down how runs of nulls and repeated classes are encoded. The kRefusals table holds one
 * broken graph per entry, and its loop expects an error and no bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>

#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"
#include "tests/peer/GraphJson.h"

namespace nrbf_writer_test {
namespace {

using namespace engine::nrbf;
using engine::nrbf::test::GraphJson;

const std::string kLib = "Tests, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// Each call makes a new ClassInfo, even for equal arguments, and the test of reused classes
// depends on that. The final true marks the class as one with member types.
std::shared_ptr<ClassInfo> Info(std::string name, std::vector<MemberInfo> members,
                                std::optional<std::string> library = kLib) {
    return std::make_shared<ClassInfo>(
        ClassInfo{std::move(name), std::move(library), std::move(members), true});
}

// Many values sit at the edge of their type, such as the smallest Int32 and the largest UInt64.
// Under == a NaN differs from itself and -0.0 equals 0.0, so comparing plain numbers would
// misjudge both. The DateTime puts 2 into the top two of its 64 bits: 2 << 62 is 2 to the power of
// 63, which still fits an unsigned 64-bit number.
std::vector<Primitive> EveryPrimitive() {
    return {Primitive::Boolean(true),
            Primitive::Byte(200),
            Primitive::Char(0x20AC),
            Primitive::Decimal("-0.0000000000000000000000000001"),
            Primitive::Double(std::numeric_limits<double>::quiet_NaN()),
            Primitive::Int16(-300),
            Primitive::Int32(std::numeric_limits<std::int32_t>::min()),
            Primitive::Int64(std::numeric_limits<std::int64_t>::max()),
            Primitive::SByte(-1),
            Primitive::Single(-0.0f),
            Primitive::TimeSpan(-1),
            Primitive::DateTime((std::uint64_t{2} << 62) | 637000000000000000ull),
            Primitive::UInt16(65535),
            Primitive::UInt32(4000000000u),
            Primitive::UInt64(std::numeric_limits<std::uint64_t>::max())};
}

// One graph holding every node kind, value kind, primitive type, array record and null run length.
Graph EveryKind() {
    Graph g;
    std::vector<MemberInfo> members;
    std::vector<Value> values;
    // Naming each member after its type keeps the names unique, which the reader demands of a
    // class.
    for (const Primitive& p : EveryPrimitive()) {
        members.push_back({std::string("P") + ToString(p.Type()), MemberType::Primitive(p.Type())});
        values.push_back(Value::Of(p));
    }
    // A point, two arrays and the Text member all refer to this one string, so the round trip
    // shows whether sharing survives.
    const NodeId shared = g.AddString("gemeinsam \xE2\x9C\x93");
    const auto point =
        Info("Point", {{"X", MemberType::Primitive(PrimitiveType::Int32)}, {"Tag", MemberType::Object()}});
    const NodeId p1 = g.AddClass(point, {Value::Of(Primitive::Int32(1)), Value::Ref(shared)});
    const NodeId p2 = g.AddClass(point, {Value::Of(Primitive::Int32(2)), Value::Of(Primitive::Char('z'))});
    // The last field is false: this class goes without member types, so the type of its Decimal
    // has to travel with the value.
    auto loose = std::make_shared<ClassInfo>(
        ClassInfo{"System.Loose", std::nullopt, {{"A", MemberType::Object()}}, false});
    const NodeId untyped = g.AddClass(loose, {Value::Of(Primitive::Decimal("12.50"))});
    const NodeId ints =
        g.AddArray(MemberType::Primitive(PrimitiveType::Int32), {Value::Of(Primitive::Int32(7))});

    std::vector<Value> objects = {Value::Ref(p1), Value::Of(Primitive::Double(0.5)), Value::Ref(shared)};
    // Each run ends with a reference, because neighbouring runs would otherwise merge into one.
    // The lengths lie on both sides of 255, the most that a one-byte count can hold. The array
    // ends up with 3 + 814 + 5 = 822 elements.
    for (int run : {1, 2, 255, 256, 300}) {
        objects.insert(objects.end(), static_cast<std::size_t>(run), Value::Null());
        objects.push_back(Value::Ref(p2));
    }
    // Names and declared types, in step with arrayNodes below. The loop pairs the two by index, so
    // an entry added to one needs its partner at the same place in the other.
    const std::pair<std::string, MemberType> arrays[] = {
        {"Objects", MemberType::ObjectArray()},
        {"Strings", MemberType::StringArray()},
        {"Doubles", MemberType::PrimitiveArray(PrimitiveType::Double)},
        {"Points", MemberType::Class("Point[]", kLib)},
        {"Rows", MemberType::SystemClass("System.Int32[][]")},
        {"Empty", MemberType::ObjectArray()},
    };
    // A braced list is evaluated from left to right, so the nodes are added in the same order on
    // each run. The jagged array refers to `ints` twice and has to come back with one shared row.
    const NodeId arrayNodes[] = {
        g.AddArray(MemberType::Object(), objects),
        g.AddArray(MemberType::String(),
                   {Value::Ref(shared), Value::Null(), Value::Null(), Value::Ref(g.AddString(""))}),
        g.AddArray(MemberType::Primitive(PrimitiveType::Double), {Value::Of(Primitive::Double(-1e300))}),
        g.AddArray(MemberType::Class("Point", kLib), {Value::Ref(p2), Value::Null(), Value::Ref(p1)}),
        g.AddArray(MemberType::PrimitiveArray(PrimitiveType::Int32),
                   {Value::Ref(ints), Value::Null(), Value::Ref(ints)}, ArrayShape::Jagged),
        g.AddArray(MemberType::Object(), {}),
    };
    for (std::size_t i = 0; i < std::size(arrays); ++i) {
        members.push_back({arrays[i].first, arrays[i].second});
        values.push_back(Value::Ref(arrayNodes[i]));
    }
    members.push_back({"Text", MemberType::String()});
    values.push_back(Value::Ref(shared));
    members.push_back({"Loose", MemberType::SystemClass("System.Loose")});
    values.push_back(Value::Ref(untyped));
    members.push_back({"Missing", MemberType::Class("Point", kLib)});
    values.push_back(Value::Null());
    g.SetRoot(g.AddClass(Info("Everything", members), values));
    return g;
}

TEST(NrbfWriterTest, WhatItWritesReadsBackIntoTheSameGraph) {
    const Graph original = EveryKind();
    auto written = NrbfWriter::Write(original);
    ASSERT_TRUE(written.Ok()) << written.error;
    auto read = NrbfReader::Read(std::span<const std::uint8_t>(written.bytes));
    ASSERT_TRUE(read.Ok()) << read.error;
    EXPECT_EQ(GraphJson::Describe(*read.graph), GraphJson::Describe(original));

    // The graph that was read back has to give the same bytes, so nothing the writer depends on
    // may be lost or reordered on the way. A refused second write would fail here too, as it would
    // return no bytes.
    auto again = NrbfWriter::Write(*read.graph);
    EXPECT_EQ(again.bytes, written.bytes);
}

// One null is a single record byte. For 2 to 255 the count takes one byte, and from 256 on it
// takes four, lowest first: 70000 is 0x00011170, hence 70 11 01 00.
TEST(NrbfWriterTest, RunsOfNullsUseTheShortestRecord) {
    const struct {
        std::size_t nulls;
        std::vector<std::uint8_t> tail;  // the elements, then the message end
    } cases[] = {
        {1, {0x0A, 0x0B}},
        {2, {0x0D, 0x02, 0x0B}},
        {255, {0x0D, 0xFF, 0x0B}},
        {256, {0x0E, 0x00, 0x01, 0x00, 0x00, 0x0B}},
        {70000, {0x0E, 0x70, 0x11, 0x01, 0x00, 0x0B}},
    };
    for (const auto& c : cases) {
        Graph g;
        // A vector made from a count alone holds default Values, and a default Value is a null.
        g.SetRoot(g.AddArray(MemberType::Object(), std::vector<Value>(c.nulls)));
        auto written = NrbfWriter::Write(g);
        ASSERT_TRUE(written.Ok()) << written.error;
        // This form of std::equal does not check the length of its second range, so the output
        // must be at least as long as the tail. Both are compared from the back, which leaves out
        // whatever stands before the elements.
        ASSERT_GE(written.bytes.size(), c.tail.size());
        EXPECT_TRUE(std::equal(c.tail.rbegin(), c.tail.rend(), written.bytes.rbegin())) << c.nulls;
    }
}

TEST(NrbfWriterTest, AClassDescribedAgainIsWrittenOnceAndReused) {
    Graph g;
    auto first = Info("Twin", {{"N", MemberType::Primitive(PrimitiveType::Int32)}});
    auto copy =
        Info("Twin", {{"N", MemberType::Primitive(PrimitiveType::Int32)}});  // equal, not the same object
    const NodeId a = g.AddClass(first, {Value::Of(Primitive::Int32(1))});
    const NodeId b = g.AddClass(copy, {Value::Of(Primitive::Int32(2))});
    g.SetRoot(g.AddArray(MemberType::Class("Twin", kLib), {Value::Ref(a), Value::Ref(b)}));

    auto written = NrbfWriter::Write(g);
    ASSERT_TRUE(written.Ok()) << written.error;
    const std::string bytes(written.bytes.begin(), written.bytes.end());
    // A second full class record for the copy would raise this count to 3.
    std::size_t names = 0;
    for (std::size_t at = bytes.find("Twin"); at != std::string::npos; at = bytes.find("Twin", at + 1))
        ++names;
    EXPECT_EQ(names, 2u);  // in the array's element type and in the one class record
    // Record type 1, then object id 4 and the id 3 whose class is reused, both 32-bit with the
    // lowest byte first. The length 9 has to be given because the literal contains zero bytes, at
    // which the string would otherwise end.
    EXPECT_NE(bytes.find(std::string("\x01\x04\x00\x00\x00\x03\x00\x00\x00", 9)), std::string::npos)
        << "object 4 should reuse the class of object 3";
}

// Adding a node does not check it, so `build` can leave a graph broken in the way its entry needs,
// and Write is the one to find it.
struct Refusal {
    const char* name;
    std::function<void(Graph&)> build;
    const char* message;
};

std::shared_ptr<ClassInfo> Holder(MemberType type) {
    return Info("Holder", {{"V", std::move(type)}});
}

// Nodes that the caller makes for `value` are already in the graph when the holder is added, so
// the holder is not always node 0 and has to be set as the root.
void Hold(Graph& g, MemberType type, Value value) {
    g.SetRoot(g.AddClass(Holder(std::move(type)), {value}));
}

const Refusal kRefusals[] = {
    {"no root", [](Graph&) {}, "the root node 0 does not exist"},
    {"dangling", [](Graph& g) { Hold(g, MemberType::Object(), Value::Ref(5)); },
     "a reference to node 5, which does not exist"},
    {"cycle",
     [](Graph& g) {
         // Nodes are numbered from 0 in the order they are added. The first array refers to node 1
         // before it exists; the second array becomes node 1 and refers back to 0.
         g.SetRoot(g.AddArray(MemberType::Object(), {Value::Ref(1)}));
         g.AddArray(MemberType::Object(), {Value::Ref(0)});
     },
     "a cycle"},
    {"too deep",
     [](Graph& g) {
         // Array i holds array i + 1, and the last one is empty, which makes a chain of 300.
         // SetRoot is not needed, as the root is node 0 unless set, and that is the first array.
         for (NodeId i = 0; i < 300; ++i)
             g.AddArray(MemberType::Object(),
                        i + 1 < 300 ? std::vector<Value>{Value::Ref(i + 1)} : std::vector<Value>{});
     },
     "deeper than 256"},
    {"wrong primitive",
     [](Graph& g) { Hold(g, MemberType::Primitive(PrimitiveType::Boolean), Value::Of(Primitive::Int32(1))); },
     "member V of class Holder: a Int32 where Boolean is declared"},
    {"null primitive", [](Graph& g) { Hold(g, MemberType::Primitive(PrimitiveType::Int32), Value::Null()); },
     "no value for a member of type Int32"},
    {"value count", [](Graph& g) { g.SetRoot(g.AddClass(Holder(MemberType::Object()), {})); },
     "has 1 members but 0 values"},
    {"no class info", [](Graph& g) { g.SetRoot(g.AddClass(nullptr, {})); },
     "a class object without class information"},
    {"bad utf-8", [](Graph& g) { g.SetRoot(g.AddString("\xFF")); }, "a string that is not valid UTF-8"},
    {"bad decimal", [](Graph& g) { Hold(g, MemberType::Object(), Value::Of(Primitive::Decimal("1,5"))); },
     "'1,5' is not a Decimal"},
    {"surrogate char", [](Graph& g) { Hold(g, MemberType::Object(), Value::Of(Primitive::Char(0xD800))); },
     "a Char must be"},
    {"string primitive", [](Graph& g) { Hold(g, MemberType::Primitive(PrimitiveType::String), Value::Null()); },
     "primitive type String cannot type a value"},
    {"class without library", [](Graph& g) { Hold(g, MemberType::Class("Point", ""), Value::Null()); },
     "class type Point without a library"},
    {"string member holds an array",
     [](Graph& g) { Hold(g, MemberType::String(), Value::Ref(g.AddArray(MemberType::Object(), {}))); },
     "a String member refers to node"},
    {"wrong array",
     [](Graph& g) { Hold(g, MemberType::StringArray(), Value::Ref(g.AddArray(MemberType::Object(), {}))); },
     "an array of Object where StringArray is declared"},
    {"primitive in a string array",
     [](Graph& g) { g.SetRoot(g.AddArray(MemberType::String(), {Value::Of(Primitive::Int32(1))})); },
     "element 0: a bare primitive where String is declared"},
};

TEST(NrbfWriterTest, RefusesAGraphTheReaderWouldRefuseAndWritesNothing) {
    for (const Refusal& refusal : kRefusals) {
        Graph g;
        refusal.build(g);
        auto written = NrbfWriter::Write(g);
        EXPECT_FALSE(written.Ok()) << refusal.name;
        // A refusal must not leave a partly written stream that a caller could take for a whole
        // one.
        EXPECT_TRUE(written.bytes.empty()) << refusal.name;
        EXPECT_NE(written.error.find(refusal.message), std::string::npos)
            << refusal.name << ": got \"" << written.error << "\"";
    }
}

}  // namespace
}  // namespace nrbf_writer_test
