#pragma once

#include <functional>
#include <vector>

#include "engine/serialization/ClassInfo.h"

namespace engine::nrbf {

// The members of the caller's own classes, by name and type, as the platform knows a class by
// reflection. A stream may describe a class without member types (the serializer's "types when
// needed" style writes primitive members bare), and then only such knowledge tells how the class's
// values are written. Answers null for a class the caller does not know.
using KnownClasses = std::function<const std::vector<MemberInfo>*(const ClassInfo& described)>;

}  // namespace engine::nrbf
