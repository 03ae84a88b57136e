#pragma once

#include <string>

#include "engine/serialization/FormatCodes.h"
#include "engine/serialization/PrimitiveType.h"

namespace engine::nrbf {

// How a member or an array's elements are typed: a binary type plus what it needs (the primitive
// type of Primitive and PrimitiveArray; the class name of SystemClass and Class; the library display
// name of Class).
struct MemberType {
    BinaryType kind = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Int32;
    std::string className;
    std::string library;

    static MemberType Primitive(PrimitiveType type) { return {BinaryType::Primitive, type, {}, {}}; }
    static MemberType String() { return {BinaryType::String, PrimitiveType::Int32, {}, {}}; }
    static MemberType Object() { return {BinaryType::Object, PrimitiveType::Int32, {}, {}}; }
    static MemberType SystemClass(std::string name) {
        return {BinaryType::SystemClass, PrimitiveType::Int32, std::move(name), {}};
    }
    static MemberType Class(std::string name, std::string library) {
        return {BinaryType::Class, PrimitiveType::Int32, std::move(name), std::move(library)};
    }
    static MemberType ObjectArray() { return {BinaryType::ObjectArray, PrimitiveType::Int32, {}, {}}; }
    static MemberType StringArray() { return {BinaryType::StringArray, PrimitiveType::Int32, {}, {}}; }
    static MemberType PrimitiveArray(PrimitiveType type) { return {BinaryType::PrimitiveArray, type, {}, {}}; }

    bool HasPrimitive() const { return kind == BinaryType::Primitive || kind == BinaryType::PrimitiveArray; }
    bool HasClassName() const { return kind == BinaryType::SystemClass || kind == BinaryType::Class; }

    // Compares only the parts the kind uses.
    bool operator==(const MemberType& other) const;
    // For messages: "Int32", "String", "class Foo (Lib)", "Int32[]", ...
    std::string Describe() const;
};

}  // namespace engine::nrbf
