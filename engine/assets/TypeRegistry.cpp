/*
 * Keeps the types content may name, found by registered name or by C++ type. Each Add first passes
 * through Claim, whose two maps are shared by all four kinds, so a component and an enum cannot
 * take the same name; the entry then goes into the map of its own kind. Components and data assets
 * are looked up by name, records and enums by C++ type.
 */
#include "engine/assets/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

TypeRegistry::TypeRegistry(World& /*world*/) {}

// All checks come before the two inserts, so a refused claim leaves both maps as they were and
// they stay exact inverses of each other.
bool TypeRegistry::Claim(const std::string& name, std::type_index type) {
    if (name.empty()) {
        Log::Error("Type registry: a type cannot be registered without a name");
        return false;
    }
    if (_types.count(name)) {
        Log::Error("Type registry: '" + name + "' is already registered; the second registration is refused");
        return false;
    }
    auto known = _names.find(type);
    if (known != _names.end()) {
        Log::Error("Type registry: the type registered as '" + known->second +
                   "' cannot also be registered as '" + name + "'");
        return false;
    }
    _types.emplace(name, type);
    _names.emplace(type, name);
    return true;
}

bool TypeRegistry::Add(ComponentType entry) {
    if (!Claim(entry.name, entry.type))
        return false;
    // The key needs its own copy of the name, since the entry takes its name along when it is
    // moved into the map.
    std::string name = entry.name;
    _components.emplace(std::move(name), std::move(entry));
    return true;
}

bool TypeRegistry::Add(DataAssetType entry) {
    if (!Claim(entry.name, entry.type))
        return false;
    std::string name = entry.name;
    _dataAssets.emplace(std::move(name), std::move(entry));
    return true;
}

bool TypeRegistry::Add(RecordType entry) {
    if (!Claim(entry.name, entry.type))
        return false;
    const std::type_index type = entry.type;
    // Claim has just shown the type to be new, so emplace cannot meet an existing key and drop the
    // entry.
    _records.emplace(type, std::move(entry));
    return true;
}

bool TypeRegistry::Add(EnumType entry) {
    if (!Claim(entry.name, entry.type))
        return false;
    const std::type_index type = entry.type;
    _enums.emplace(type, std::move(entry));
    return true;
}

const TypeRegistry::ComponentType* TypeRegistry::FindComponent(std::string_view name) const {
    // The map's std::less<> lets a string_view be looked up without building a string. The pointer
    // returned stays valid while further types are added.
    auto it = _components.find(name);
    return it == _components.end() ? nullptr : &it->second;
}

const TypeRegistry::DataAssetType* TypeRegistry::FindDataAsset(std::string_view name) const {
    auto it = _dataAssets.find(name);
    return it == _dataAssets.end() ? nullptr : &it->second;
}

const TypeRegistry::RecordType* TypeRegistry::FindRecord(std::type_index type) const {
    auto it = _records.find(type);
    return it == _records.end() ? nullptr : &it->second;
}

const TypeRegistry::EnumType* TypeRegistry::FindEnum(std::type_index type) const {
    auto it = _enums.find(type);
    return it == _enums.end() ? nullptr : &it->second;
}

std::string TypeRegistry::NameOf(std::type_index type) const {
    auto it = _names.find(type);
    // Claim refuses empty names, so an empty result can only mean that the type is not registered.
    return it == _names.end() ? std::string() : it->second;
}

std::string TypeRegistry::DisplayName(std::type_index type) const {
    std::string registered = NameOf(type);
    if (!registered.empty())
        return registered;
    int status = 0;
    // Given no buffer, __cxa_demangle allocates one with malloc, so it must be released with free
    // and not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? demangled.get() : type.name();
}

}  // namespace engine
