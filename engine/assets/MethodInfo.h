#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <variant>

namespace engine {

class Component;

// What a method that content may call takes: nothing, or one value of one of these kinds.
enum class ParameterKind { None, Bool, Int, Float, String };

// "no argument", "a boolean", "an integer", "a number", "a string": for messages.
const char* ParameterKindName(ParameterKind kind);

template <class T>
constexpr ParameterKind ParameterKindOf() {
    if constexpr (std::is_same_v<T, bool>)
        return ParameterKind::Bool;
    else if constexpr (std::is_same_v<T, int32_t>)
        return ParameterKind::Int;
    else if constexpr (std::is_same_v<T, float>)
        return ParameterKind::Float;
    else if constexpr (std::is_same_v<T, std::string>)
        return ParameterKind::String;
    else
        static_assert(!sizeof(T), "a method content calls takes a bool, an int32_t, a float or a string");
}

// The value one call passes: none, or one of the kinds above.
using CallArgument = std::variant<std::monostate, bool, int32_t, float, std::string>;

// A method of a component type that a callback list read from content may call.
struct MethodInfo {
    std::string name;
    ParameterKind parameter = ParameterKind::None;
    // instance is a component of the type that declared the method (or of one deriving from it), and
    // argument holds the parameter's kind.
    std::function<void(Component& instance, const CallArgument& argument)> call;
};

}  // namespace engine
