/*
 * Feeds the reader byte streams that are written record by record, so that a stream can have any
 * order, ids or damage. The Read helper turns a RecordBuilder into bytes and passes them on with
 * limits and a table of known classes. The first tests check accepted streams through the graph,
 * from its root outward. Refused streams sit in the kRejections table, and one loop looks for a
 * reason and an offset in each message. RootLeaf, Chain and Nested build on one class, Leaf, with
 * object 1 as the root and id 2 for the library.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/serialization/NrbfReader.h"
#include "tests/engine/serialization/RecordBuilder.h"

namespace {

using namespace engine::nrbf;
using engine::nrbf::test::RecordBuilder;

const std::string kLib = "Tests, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null";

MemberType LeafType() {
    return MemberType::Class("Leaf", kLib);
}

// Next holds another Leaf, so leaves can be linked by reference or nested inline to any depth.
// Values have to be written in this order, Number before Next, because they follow a class record
// without their names.
RecordBuilder::Members LeafMembers() {
    return {{"Number", MemberType::Primitive(PrimitiveType::Int32)}, {"Next", LeafType()}};
}

// A leaf object record, defining the class the first time and reusing it after.
void Leaf(RecordBuilder& b, std::int32_t id, std::int32_t number, std::function<void(RecordBuilder&)> next,
          std::int32_t metadata = 0) {
    // `metadata` is the id of an earlier object whose class is reused. 0 can mean "describe the
    // class here" because the reader refuses 0 as an object id.
    if (metadata == 0)
        b.Class(id, "Leaf", LeafMembers(), kLib);
    else
        b.ClassWithId(id, metadata);
    b.Int32(number);
    // `next` has to write one value: a reference, a null or a whole inline record. If it wrote
    // none, the record that follows would be taken as the value of Next.
    next(b);
}

auto RefTo(std::int32_t id) {
    return [id](RecordBuilder& b) { b.Ref(id); };
}
auto NoNext() {
    return [](RecordBuilder& b) { b.Null(); };
}

// What a caller of the tests knows of its classes: "Known" has a bare count and a flag.
const std::vector<MemberInfo>* KnownToTheTests(const ClassInfo& described) {
    // Static, so that the returned pointer stays valid after the call. Members are matched by
    // name: the test that uses this table writes them in another order.
    static const std::vector<MemberInfo> known = {{"Count", MemberType::Primitive(PrimitiveType::Int32)},
                                                  {"Flag", MemberType::Primitive(PrimitiveType::Boolean)},
                                                  {"Name", MemberType::String()}};
    return described.name == "Known" ? &known : nullptr;
}

NrbfReader::Result Read(const RecordBuilder& b, const ReadLimits& limits = {}) {
    // The span only borrows these bytes, so they need a name that lives through the call. They are
    // gone once this returns, so a Result must not point into them.
    auto bytes = b.Bytes();
    return NrbfReader::Read(std::span<const std::uint8_t>(bytes), limits, KnownToTheTests);
}

TEST(NrbfReaderTest, ResolvesForwardReferencesSharedObjectsInlineClassesAndNullRuns) {
    RecordBuilder b;
    b.Header(1).Library(2, kLib);
    b.Class(1, "Holder",
            {{"First", LeafType()}, {"Second", LeafType()}, {"Items", MemberType::ObjectArray()}}, kLib);
    // Objects 5 and 3 are defined further on, so the reader has to keep these references open
    // until it has met them.
    b.Ref(5).Ref(5).Ref(3);
    b.SingleArray(RecordType::ArraySingleObject, 3, 7);
    Leaf(b, 4, 40, NoNext());  // inline, and the class's first description
    // Slots 1 to 3 are one run record, slot 4 a typed primitive, slot 5 a reference and slot 6 a
    // null. With the inline leaf in slot 0 that fills the 7 slots exactly.
    b.Nulls(3).Typed(Primitive::Int64(-9)).Ref(5).Null();
    Leaf(b, 5, 50, RefTo(4), 4);
    b.End();

    auto read = Read(b);
    ASSERT_TRUE(read.Ok()) << read.error;
    const Graph& g = *read.graph;
    const ClassNode* holder = g.ClassAt(g.Root());
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->info->name, "Holder");
    EXPECT_EQ(holder->values[0], holder->values[1]);  // one shared object, not two copies
    const ClassNode* five = g.ClassAt(holder->values[0]);
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->values[0], Value::Of(Primitive::Int32(50)));

    const ArrayNode* items = g.ArrayAt(holder->values[2]);
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->elements.size(), 7u);
    EXPECT_EQ(items->elements[0], five->values[1]);  // the inline leaf is the one five refers to
    EXPECT_TRUE(items->elements[1].IsNull() && items->elements[2].IsNull() && items->elements[3].IsNull());
    EXPECT_EQ(items->elements[4], Value::Of(Primitive::Int64(-9)));
    EXPECT_EQ(items->elements[5], holder->values[0]);
    EXPECT_TRUE(items->elements[6].IsNull());
    EXPECT_EQ(g.ClassAt(items->elements[0])->info, five->info);  // ClassWithId shares the metadata
}

TEST(NrbfReaderTest, ReadsClassesWrittenWithoutMemberTypes) {
    RecordBuilder b;
    b.Header(1).Library(2, kLib);
    // The record gives only names and nothing is known of Loose, so each value has to say for
    // itself what it is: a typed primitive, a string record, an inline class.
    b.UntypedClass(1, "Loose", {"Count", "Name", "Inner"}, kLib);
    b.Typed(Primitive::UInt16(65535)).String(3, "n\xC3\xA4me");
    b.UntypedClass(4, "System.Tuple", {"Flag"}).Typed(Primitive::Boolean(true));
    b.End();

    auto read = Read(b);
    ASSERT_TRUE(read.Ok()) << read.error;
    const Graph& g = *read.graph;
    const ClassNode* loose = g.ClassAt(g.Root());
    ASSERT_NE(loose, nullptr);
    EXPECT_FALSE(loose->info->typed);
    EXPECT_EQ(loose->info->library, kLib);
    EXPECT_EQ(loose->values[0], Value::Of(Primitive::UInt16(65535)));
    EXPECT_EQ(g.StringAt(loose->values[1])->text, "n\xC3\xA4me");
    const ClassNode* inner = g.ClassAt(loose->values[2]);
    ASSERT_NE(inner, nullptr);
    EXPECT_TRUE(inner->info->IsSystem());
    EXPECT_EQ(inner->values[0], Value::Of(Primitive::Boolean(true)));
}

TEST(NrbfReaderTest, AClassWithoutMemberTypesTakesThemFromWhatIsKnownOfIt) {
    RecordBuilder b;
    b.Header(1).Library(2, kLib);
    b.Class(1, "Holder", {{"Known", MemberType::Object()}, {"Leaves", MemberType::ObjectArray()}}, kLib);
    // Members written bare, as the serializer writes primitives when it leaves the types out.
    b.UntypedClass(3, "Known", {"Name", "Flag", "Count"}).String(4, "k").Byte(1).Int32(-7);
    b.Ref(5).SingleArray(RecordType::ArraySingleObject, 5, 2);
    Leaf(b, 6, 60, NoNext());
    b.UntypedClass(7, "Leaf", {"Next", "Number"}, kLib).Ref(6).Int32(70);  // typed by the record of 6
    b.End();

    auto read = Read(b);
    ASSERT_TRUE(read.Ok()) << read.error;
    const Graph& g = *read.graph;
    const ClassNode* known = g.ClassAt(g.ClassAt(g.Root())->values[0]);
    ASSERT_NE(known, nullptr);
    EXPECT_FALSE(known->info->typed);
    EXPECT_EQ(g.StringAt(known->values[0])->text, "k");
    EXPECT_EQ(known->values[1], Value::Of(Primitive::Boolean(true)));
    EXPECT_EQ(known->values[2], Value::Of(Primitive::Int32(-7)));
    const ArrayNode* leaves = g.ArrayAt(g.ClassAt(g.Root())->values[1]);
    const ClassNode* seven = g.ClassAt(leaves->elements[1]);
    ASSERT_NE(seven, nullptr);
    // Next comes first in this record although the record of 6 has Number first, so the borrowed
    // types have to be matched by name and not by position.
    EXPECT_EQ(seven->values[0], leaves->elements[0]);
    EXPECT_EQ(seven->values[1], Value::Of(Primitive::Int32(70)));
    EXPECT_EQ(seven->info->members[1].type, MemberType::Primitive(PrimitiveType::Int32));
}

TEST(NrbfReaderTest, ReadsPastWhatThePlatformItselfReadsPast) {
    RecordBuilder b;
    b.Header(1).Class(1, "C",
                      {{"A", MemberType::Primitive(PrimitiveType::Boolean)},
                       {"B", MemberType::PrimitiveArray(PrimitiveType::Boolean)}});
    b.Byte(2)
        .Ref(2)
        .SingleArray(RecordType::ArraySinglePrimitive, 2, 2, PrimitiveType::Boolean)
        .Byte(0)
        .Byte(0xFF);
    // Bytes after the message end give a warning, not an error. The header takes 17 bytes, the
    // class record 19, the value of A 1, the reference 5, the array record 10, its two elements 2
    // and the end 1. That makes 55, the offset at which the extra bytes begin.
    b.End().Byte(0).Byte(7);

    auto read = Read(b);
    ASSERT_TRUE(read.Ok()) << read.error;
    const Graph& g = *read.graph;
    EXPECT_EQ(g.ClassAt(g.Root())->values[0], Value::Of(Primitive::Boolean(true)));  // any byte but 0
    const ArrayNode* flags = g.ArrayAt(g.ClassAt(g.Root())->values[1]);
    ASSERT_NE(flags, nullptr);
    EXPECT_EQ(flags->elements[1], Value::Of(Primitive::Boolean(true)));
    EXPECT_EQ(read.warnings,
              std::vector<std::string>{"offset 55: 2 bytes follow the message end and were not read"});
}

// One stream that has to be refused. `limits` stands last and has a default, so only the entries
// that test a limit need to give one.
struct Rejection {
    const char* name;
    std::function<void(RecordBuilder&)> build;
    const char* message;  // the reader's message contains this
    ReadLimits limits = {};
};

// A header, a library and a Leaf root whose member Next is written by `next`, then the rest.
std::function<void(RecordBuilder&)> RootLeaf(
    std::function<void(RecordBuilder&)> next,
    std::function<void(RecordBuilder&)> rest = [](RecordBuilder&) {}) {
    // Captures by copy, because the returned function is stored in the table and runs after the
    // arguments are gone. `rest` writes top-level records, which have to come after the root's
    // last value and before the message end.
    return [=](RecordBuilder& b) {
        b.Header(1).Library(2, kLib);
        Leaf(b, 1, 0, next);
        rest(b);
        b.End();
    };
}

std::function<void(RecordBuilder&)> Raw(std::vector<std::uint8_t> bytes) {
    return [=](RecordBuilder& b) {
        for (std::uint8_t byte : bytes)
            b.Byte(byte);
    };
}

// Links `length` leaves by reference, each a record of its own. Object 1 is the root and later
// links take their number plus 2, as id 2 is the library: 4 links give the objects 1, 4, 5 and 6.
// Callers pass at least 2, because the last link reuses the class that the first one describes.
void Chain(RecordBuilder& b, int length) {
    b.Header(1).Library(2, kLib);
    for (int id = 1; id <= length; ++id) {
        if (id == length)
            Leaf(b, id + 2, id, NoNext(), 1);
        else
            Leaf(b, id == 1 ? 1 : id + 2, id, RefTo(id + 3), id == 1 ? 0 : 1);
    }
    b.End();
}

// Writes each leaf inline as the Next of the one before, so the reader is `depth` records deep
// before the first of them is complete. The single null at the end is the Next of the innermost
// leaf and completes them all. Level 1 gets id 3, since 1 is the root and 2 the library.
void Nested(RecordBuilder& b, int depth) {
    b.Header(1).Library(2, kLib);
    for (int level = 0; level < depth; ++level) {
        if (level == 0)
            b.Class(1, "Leaf", LeafMembers(), kLib);
        else
            b.ClassWithId(level + 2, 1);
        b.Int32(level);
    }
    b.Null();
    b.End();
}

// The offsets follow from the layout. A header is one type byte and four 32-bit fields, so the
// root id lies at 1, the major version at 9 and the first record at 17. If that record is a
// string, its length starts at 22 and, after a one-byte length, its text at 23. Each entry is read
// alone, so their order does not matter.
const Rejection kRejections[] = {
    {"empty", [](RecordBuilder&) {}, "offset 0: the stream ends inside the stream header"},
    {"no header", Raw({5, 0, 0}), "offset 0: the stream does not start with a serialization header"},
    {"version", [](RecordBuilder& b) { b.Header(1, 2, 0).End(); }, "offset 9: format version 2.0"},
    {"root id 0", [](RecordBuilder& b) { b.Header(0).End(); }, "offset 1: the root id is 0"},
    {"no end", [](RecordBuilder& b) { b.Header(1).String(1, "x"); },
     "offset 24: the stream ends inside the next record"},
    {"unknown record", [](RecordBuilder& b) { b.Header(1).Byte(0x20); },
     "offset 17: an unknown record (type 32)"},
    {"remoting record", [](RecordBuilder& b) { b.Header(1).Byte(21); },
     "a remoting call record cannot stand"},
    {"stray reference", [](RecordBuilder& b) { b.Header(1).Ref(1).End(); },
     "MemberReference cannot stand between"},
    {"short string", [](RecordBuilder& b) { b.Header(1).Byte(6).Int32(1).Byte(50).Byte('a'); },
     "offset 23: the stream ends inside a string"},
    {"long length",
     [](RecordBuilder& b) {
         // Each byte of a length carries seven bits. Four times 0x7F and then 0x0F give
         // 0xFFFFFFFF, more than a signed 32-bit length can hold.
         b.Header(1).Byte(6).Int32(1).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0x0F);
     },
     "offset 22: the length of a string is out of range"},
    {"bad utf-8", [](RecordBuilder& b) { b.Header(1).String(1, "a\xC3(").End(); },
     "offset 23: a string is not valid UTF-8"},
    {"overlong utf-8", [](RecordBuilder& b) { b.Header(1).String(1, "\xC0\xAF").End(); },
     "is not valid UTF-8"},
    {"encoded surrogate", [](RecordBuilder& b) { b.Header(1).String(1, "\xED\xA0\x80").End(); },
     "is not valid UTF-8"},
    {"member count",
     [](RecordBuilder& b) { b.Header(1).Byte(4).Int32(1).Byte(1).Byte('C').Int32(0x7FFFFFFF); },
     "class C claims 2147483647 members, more than the bytes left can hold"},
    {"negative member count",
     [](RecordBuilder& b) { b.Header(1).Byte(4).Int32(1).Byte(1).Byte('C').Int32(-1); }, "claims -1 members"},
    {"twice named member",
     [](RecordBuilder& b) {
         b.Header(1).UntypedClass(1, "C", {"A", "A"}).Null().Null().End();
     },
     "class C names member A twice"},
    {"values past the end",
     [](RecordBuilder& b) {
         // The second object reuses a class of four members, but one byte follows it. Even a null
         // takes a byte, so four values need at least four, and the claim can be refused before a
         // value is read.
         b.Header(1)
             .UntypedClass(1, "C", {"A", "B", "C", "D"})
             .Null()
             .Null()
             .Null()
             .Null()
             .ClassWithId(2, 1)
             .Null();
     },
     "class C needs 4 values, more than the bytes left can hold"},
    {"unknown binary type",
     [](RecordBuilder& b) {
         b.Header(1).Byte(4).Int32(1).Byte(1).Byte('C').Int32(1).Byte(1).Byte('A').Byte(9);
     },
     "member A has unknown binary type 9"},
    {"string primitive",
     [](RecordBuilder& b) {
         b.Header(1).Class(1, "C", {{"A", MemberType::Primitive(PrimitiveType::String)}}).End();
     },
     "primitive type 18 cannot type a value"},
    {"unknown primitive",
     [](RecordBuilder& b) {
         b.Header(1).SingleArray(RecordType::ArraySinglePrimitive, 1, 0, PrimitiveType(4)).End();
     },
     "primitive type 4 cannot type a value"},
    {"unknown member of a known class",
     [](RecordBuilder& b) {
         // Count has a known type, but nothing tells how many bytes Added takes, so the reader
         // could not find where the next value starts. The offset is that of the class record.
         b.Header(1).UntypedClass(1, "Known", {"Count", "Added"}).Int32(1).Int32(2).End();
     },
     "offset 17: class Known is written without member types and its member Added is not one known for it"},
    {"decimal text",
     [](RecordBuilder& b) {
         b.Header(1)
             .Class(1, "C", {{"A", MemberType::Primitive(PrimitiveType::Decimal)}})
             .Bare(Primitive::Decimal("1e5"))
             .End();
     },
     "'1e5' is not a Decimal"},
    {"decimal range",
     [](RecordBuilder& b) {
         // This is 2 to the power of 96, one more than the largest Decimal.
         b.Header(1)
             .Class(1, "C", {{"A", MemberType::Primitive(PrimitiveType::Decimal)}})
             .Bare(Primitive::Decimal("79228162514264337593543950336"))
             .End();
     },
     "is not a Decimal"},
    {"astral char",
     [](RecordBuilder& b) {
         // These four UTF-8 bytes are U+1F600, which lies above U+FFFF and needs two UTF-16 code
         // units, while a Char holds one.
         b.Header(1)
             .Class(1, "C", {{"A", MemberType::Primitive(PrimitiveType::Char)}})
             .Byte(0xF0)
             .Byte(0x9F)
             .Byte(0x98)
             .Byte(0x80)
             .End();
     },
     "a Char is not one valid UTF-16 code unit"},
    {"unknown library",
     [](RecordBuilder& b) { b.Header(1).Byte(3).Int32(1).Byte(1).Byte('C').Int32(0).Int32(7).End(); },
     "the library id of a class 7 names no earlier library"},
    {"library twice", [](RecordBuilder& b) { b.Header(1).Library(2, "A").Library(2, "B").End(); },
     "library id 2 is defined twice"},
    {"unknown metadata", [](RecordBuilder& b) { b.Header(1).ClassWithId(1, 9).End(); },
     "offset 17: ClassWithId reuses the class of object 9, which no earlier class record describes"},
    {"object id 0", [](RecordBuilder& b) { b.Header(1).String(0, "x").End(); },
     "offset 17: an object with id 0"},
    {"duplicate id", RootLeaf(RefTo(3), [](RecordBuilder& b) { b.String(3, "a").String(3, "b"); }),
     "object id 3 is defined twice"},
    {"root undefined", [](RecordBuilder& b) { b.Header(7).String(1, "x").End(); },
     "offset 1: the root object 7 is never defined"},
    {"dangling", RootLeaf(RefTo(9)), "reference to object 9, which the stream never defines"},
    {"self cycle", RootLeaf(RefTo(1)), "object 1 refers to object 1, which contains it: a cycle"},
    {"cycle", RootLeaf(RefTo(3), [](RecordBuilder& b) { Leaf(b, 3, 3, RefTo(1), 1); }), "a cycle"},
    {"inline array", RootLeaf([](RecordBuilder& b) { b.SingleArray(RecordType::ArraySingleObject, 3, 0); }),
     "an array written inline as a value"},
    {"null run among members", RootLeaf([](RecordBuilder& b) { b.Nulls(1); }),
     "a run of nulls among a class's members"},
    {"string member holds a class",
     [](RecordBuilder& b) {
         // Object 3 is defined after the reference to it, so its kind cannot be judged at the
         // point where the reference is read.
         b.Header(1).Library(2, kLib).Class(1, "C", {{"S", MemberType::String()}}, kLib).Ref(3);
         Leaf(b, 3, 0, NoNext());
         b.End();
     },
     "member S of class C: a String member refers to object 3"},
    {"array of the wrong kind",
     [](RecordBuilder& b) {
         b.Header(1)
             .Class(1, "C", {{"A", MemberType::PrimitiveArray(PrimitiveType::Int32)}})
             .Ref(2)
             .SingleArray(RecordType::ArraySingleObject, 2, 0)
             .End();
     },
     "an array of Object where Int32[] is declared"},
    {"string for an array member",
     [](RecordBuilder& b) {
         b.Header(1).Class(1, "C", {{"A", MemberType::ObjectArray()}}).String(2, "x").End();
     },
     "BinaryObjectString cannot hold a value of type ObjectArray"},
    {"class in a string array",
     [](RecordBuilder& b) {
         // Here the wrong object stands inline, so unlike the String member above, its record type
         // alone is enough to refuse it.
         b.Header(1).Library(2, kLib).SingleArray(RecordType::ArraySingleString, 1, 1);
         Leaf(b, 3, 0, NoNext());
         b.End();
     },
     "ClassWithMembersAndTypes cannot hold a value of type String"},
    {"typed string",
     [](RecordBuilder& b) {
         b.Header(1).SingleArray(RecordType::ArraySingleObject, 1, 1).Byte(8).Byte(18).End();
     },
     "MemberPrimitiveTyped of type 18"},
    {"negative length",
     [](RecordBuilder& b) { b.Header(1).SingleArray(RecordType::ArraySingleObject, 1, -1).End(); },
     "offset 17: an array of negative length"},
    {"rank 2", [](RecordBuilder& b) { b.Header(1).BinaryArray(1, 1, MemberType::Object(), 0, 2).End(); },
     "arrays of rank 2 are not supported"},
    {"rectangular", [](RecordBuilder& b) { b.Header(1).BinaryArray(1, 1, MemberType::Object(), 2).End(); },
     "rectangular arrays and arrays with lower bounds are not supported"},
    {"primitive array past the end",
     [](RecordBuilder& b) {
         // The elements would need 4,000,000,000 bytes and 4 follow. No message end is written, as
         // the reader should stop at the claimed length.
         b.Header(1)
             .SingleArray(RecordType::ArraySinglePrimitive, 1, 1000000000, PrimitiveType::Int32)
             .Int32(1);
     },
     "an array of 1000000000 Int32 values runs past the end of the stream"},
    {"huge run of nulls",
     [](RecordBuilder& b) {
         // The array and the run agree with each other and take only a few bytes, so comparing
         // them with the bytes left would not catch them. The default limit on objects and slots
         // does.
         b.Header(1).SingleArray(RecordType::ArraySingleObject, 1, 0x7FFFFFFF).Nulls(0x7FFFFFFF).End();
     },
     "more than 1048576 objects and slots"},
    {"run past the array",
     [](RecordBuilder& b) { b.Header(1).SingleArray(RecordType::ArraySingleObject, 1, 2).Nulls(5).End(); },
     "a run of 5 nulls where 2 slots are left"},
    {"empty run",
     [](RecordBuilder& b) { b.Header(1).SingleArray(RecordType::ArraySingleObject, 1, 2).Nulls(0).End(); },
     "a run of 0 nulls"},
    {"nesting", [](RecordBuilder& b) { Nested(b, 300); }, "records nested deeper than 256"},
    {"deep chain", [](RecordBuilder& b) { Chain(b, 300); },
     "starts a chain of references deeper than 256 objects"},
    {"entry limit",
     [](RecordBuilder& b) { b.Header(1).SingleArray(RecordType::ArraySingleObject, 1, 10).Nulls(10).End(); },
     "more than 8 objects and slots", ReadLimits{256, 8}},
    {"depth limit", [](RecordBuilder& b) { Chain(b, 4); }, "deeper than 3 objects", ReadLimits{3, 1000}},
};

// The checks in the loop are EXPECT and not ASSERT, so one failing entry does not hide those after
// it, and each prints the entry's name. Besides the reason, each message has to begin with an
// offset.
TEST(NrbfReaderTest, RefusesMalformedAndHostileStreamsWithTheOffsetAndTheReason) {
    for (const Rejection& rejection : kRejections) {
        RecordBuilder b;
        rejection.build(b);
        auto read = Read(b, rejection.limits);
        EXPECT_FALSE(read.Ok()) << rejection.name;
        EXPECT_NE(read.error.find(rejection.message), std::string::npos)
            << rejection.name << ": got \"" << read.error << "\"";
        EXPECT_EQ(read.error.rfind("offset ", 0), 0u) << rejection.name << ": " << read.error;
    }
}

TEST(NrbfReaderTest, TheSameShapesWithinTheLimitsAreRead) {
    // 256 is the deepest the default limits allow, while the table above expects 300 to be
    // refused, so it is the depth that is refused there and not the shape. Both lambdas are
    // wrapped in std::function because the elements of a braced list must have one type.
    for (auto build : {std::function<void(RecordBuilder&)>([](RecordBuilder& b) { Nested(b, 256); }),
                       std::function<void(RecordBuilder&)>([](RecordBuilder& b) { Chain(b, 256); })}) {
        RecordBuilder b;
        build(b);
        auto read = Read(b);
        EXPECT_TRUE(read.Ok()) << read.error;
    }
}

}  // namespace
