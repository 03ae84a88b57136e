#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/assets/TypeDescription.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

// The types content files may name, per world: components, data assets, plain records and enums,
// each under a type name with the fields its Describe declares. Registration is explicit (a module's
// Register... function calls it), and a second registration of a name or of a C++ type is refused.
class TypeRegistry : public WorldService {
  public:
    struct AddedComponent {
        Component* component;
        void* instance;  // the same object as its registered type, for the field readers
    };
    struct ComponentType {
        std::string name;
        std::type_index type;
        TypeDescription description;
        std::function<AddedComponent(SceneObject&)> add;
        // Others depend on it from their own creation step (a scope that injects them), so a scene
        // should create it before any other component; the scene loader warns otherwise.
        bool createdFirstInScene = false;
        // The object's component of this type (or of a type deriving from it), or none.
        std::function<Component*(SceneObject&)> find;
        std::function<bool(const Component&)> is;
    };
    struct DataAssetType {
        std::string name;
        std::type_index type;
        TypeDescription description;
        // Sets instance to the new asset as its registered type.
        std::function<std::shared_ptr<DataAsset>(void*& instance)> create;
    };
    struct RecordType {
        std::string name;
        std::type_index type;
        TypeDescription description;
    };
    struct EnumType {
        std::string name;
        std::type_index type;
        std::vector<std::pair<std::string, int64_t>> names;
    };

    explicit TypeRegistry(World& world);

    template <class T>
    bool RegisterComponent(std::string name) {
        static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>,
                      "components are default-constructible classes derived from engine::Component");
        ComponentType entry{name,
                            typeid(T),
                            TypeDescription(name),
                            [](SceneObject& object) {
                                T& component = object.AddComponent<T>();
                                return AddedComponent{&component, static_cast<void*>(&component)};
                            },
                            IsCreatedFirstInScene<T>(),
                            [](SceneObject& object) -> Component* { return object.GetComponent<T>(); },
                            [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; }};
        DescribeInto<T>(entry.description);
        return Add(std::move(entry));
    }

    template <class T>
    bool RegisterDataAsset(std::string name) {
        static_assert(std::is_base_of_v<DataAsset, T> && std::is_default_constructible_v<T>,
                      "data assets are default-constructible classes derived from engine::DataAsset");
        DataAssetType entry{name, typeid(T), TypeDescription(name), [](void*& instance) {
                                auto asset = std::make_shared<T>();
                                instance = static_cast<void*>(asset.get());
                                return std::shared_ptr<DataAsset>(std::move(asset));
                            }};
        DescribeInto<T>(entry.description);
        return Add(std::move(entry));
    }

    // Plain serialisable structs read as nested objects (and lists of them as arrays).
    template <class T>
    bool RegisterRecord(std::string name) {
        static_assert(detail::Describable<T> && !std::is_base_of_v<Object, T>,
                      "records are plain structs with a static Describe");
        RecordType entry{name, typeid(T), TypeDescription(name)};
        DescribeInto<T>(entry.description);
        return Add(std::move(entry));
    }

    // Enums read from integers always; registering names lets content use them too.
    template <class E>
    bool RegisterEnum(std::string name, std::vector<std::pair<std::string, E>> names = {}) {
        static_assert(std::is_enum_v<E>);
        EnumType entry{std::move(name), typeid(E), {}};
        for (auto& [label, value] : names)
            entry.names.emplace_back(std::move(label), static_cast<int64_t>(value));
        return Add(std::move(entry));
    }

    const ComponentType* FindComponent(std::string_view name) const;
    const DataAssetType* FindDataAsset(std::string_view name) const;
    const RecordType* FindRecord(std::type_index type) const;
    const EnumType* FindEnum(std::type_index type) const;
    // The name a C++ type was registered under, or "".
    std::string NameOf(std::type_index type) const;
    // The registered name, else the C++ name: for messages.
    std::string DisplayName(std::type_index type) const;

  private:
    template <class T>
    static constexpr bool IsCreatedFirstInScene() {
        if constexpr (requires { T::kCreatedFirstInScene; })
            return T::kCreatedFirstInScene;
        return false;
    }

    template <class T>
    static void DescribeInto(TypeDescription& description) {
        if constexpr (detail::Describable<T>) {
            TypeBuilder<T> builder(description);
            T::Describe(builder);
        }
    }

    bool Add(ComponentType entry);
    bool Add(DataAssetType entry);
    bool Add(RecordType entry);
    bool Add(EnumType entry);
    bool Claim(const std::string& name, std::type_index type);

    std::map<std::string, ComponentType, std::less<>> _components;
    std::map<std::string, DataAssetType, std::less<>> _dataAssets;
    std::unordered_map<std::type_index, RecordType> _records;
    std::unordered_map<std::type_index, EnumType> _enums;
    std::unordered_map<std::type_index, std::string> _names;
    std::map<std::string, std::type_index, std::less<>> _types;
};

}  // namespace engine
