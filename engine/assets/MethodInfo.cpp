/*
 * Words a ParameterKind for messages; the switch has no default, so compilers can warn of an
 * unhandled enumerator, and the last return serves values outside the enum.
 */
#include "engine/assets/MethodInfo.h"

namespace engine {

const char* ParameterKindName(ParameterKind kind) {
    switch (kind) {
        case ParameterKind::None:
            return "no argument";
        case ParameterKind::Bool:
            return "a boolean";
        case ParameterKind::Int:
            return "an integer";
        case ParameterKind::Float:
            return "a number";
        case ParameterKind::String:
            return "a string";
    }
    return "an unknown kind";
}

}  // namespace engine
