/*
 * Lets a MemberType's kind pick which other fields count when comparing or describing it, so
 * leftovers in unused fields change neither result.
 */
#include "engine/serialization/MemberType.h"

namespace engine::nrbf {

bool MemberType::operator==(const MemberType& other) const {
    if (kind != other.kind)
        return false;
    if (HasPrimitive())
        return primitive == other.primitive;
    if (kind == BinaryType::Class)
        return className == other.className && library == other.library;
    // A system class is identified by name alone; its library is neither compared nor shown by
    // Describe.
    if (kind == BinaryType::SystemClass)
        return className == other.className;
    return true;
}

std::string MemberType::Describe() const {
    switch (kind) {
        case BinaryType::Primitive:
            return ToString(primitive);
        case BinaryType::PrimitiveArray:
            return std::string(ToString(primitive)) + "[]";
        case BinaryType::SystemClass:
            return "system class " + className;
        case BinaryType::Class:
            return "class " + className + " (" + library + ")";
        default:
            return ToString(kind);
    }
}

}  // namespace engine::nrbf
