/*
 * Demangles a type's runtime name and turns its scope separators into dots.
 */
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace MorvaneSdk::Core {

// The full name of a type with its namespaces, dot-separated: "MorvaneSdk.GameTool.SaveData.SaveManager".
inline std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates this buffer with malloc, so it must be released with free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    // If demangling fails, the mangled name is used instead.
    std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
    // In "A::B" the match at 1 becomes a dot and the search resumes at 2.
    for (size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1))
        name.replace(at, 2, ".");
    return name;
}

template <class T>
std::string FullTypeName() {
    return FullTypeName(typeid(T));
}

}  // namespace MorvaneSdk::Core
