#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/assets/TypeBuilder.h"
#include "engine/assets/TypeDescription.h"
#include "engine/core/World.h"
#include "sdk/behaviour_tree/Node.h"

namespace MorvaneSdk::GameTool::BehaviourTree {

// The node kinds a tree file may name, per world, each with the fields content may set: those every
// node has (state, started, description, drawGizmos, position) and those its static Describe adds. A game adds its
// own kinds beside the toolkit's with Register.
class NodeRegistry : public engine::WorldService {
  public:
    struct Kind {
        std::string name;
        std::type_index type;
        engine::TypeDescription description;
        // Sets instance to the new node as its registered type, for the field readers.
        std::function<std::unique_ptr<Node>(void*& instance)> create;
    };

    // Comes with the toolkit's kinds registered.
    explicit NodeRegistry(engine::World& world);

    // Refuses (with an error) a second registration of a name or of a type.
    template <class T>
    bool Register(std::string name) {
        static_assert(std::is_base_of_v<Node, T> && std::is_default_constructible_v<T>);
        Kind kind{name, typeid(T), engine::TypeDescription(name), [](void*& instance) {
                      auto node = std::make_unique<T>();
                      instance = static_cast<void*>(node.get());
                      return std::unique_ptr<Node>(std::move(node));
                  }};
        engine::TypeBuilder<T> builder(kind.description);
        // A tree keeps its nodes' runtime state as stored (a runner's copy starts from it).
        builder.Field("state", &Node::state);
        builder.Field("started", &Node::started);
        builder.Field("description", &Node::description);
        builder.Field("drawGizmos", &Node::drawGizmos);
        builder.Field("position", &Node::position);
        if constexpr (engine::detail::Describable<T>)
            T::Describe(builder);
        return Add(std::move(kind));
    }

    const Kind* Find(std::string_view name) const;
    // The name the node's kind was registered under, or "".
    std::string NameOf(const Node& node) const;

  private:
    bool Add(Kind kind);
    void RegisterToolkitKinds();

    std::map<std::string, Kind, std::less<>> _kinds;
    std::unordered_map<std::type_index, std::string> _names;
};

}  // namespace MorvaneSdk::GameTool::BehaviourTree
