#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include "engine/assets/MethodInfo.h"
#include "engine/assets/ReadValue.h"
#include "engine/assets/TypeDescription.h"

namespace engine {

// Handed to a type's static Describe so that it lists the fields content files may set:
//
//     static void Describe(engine::TypeBuilder<Jumper>& t) {
//         t.Field("_jumpPower1", &Jumper::_jumpPower1);
//         t.Field("_target", &Jumper::_target).Required();
//     }
//
// Describe lives inside the class, so private fields are reachable; it must be public.
template <class T>
class TypeBuilder {
  public:
    class FieldOptions {
      public:
        FieldOptions(TypeDescription& description, size_t index) : _description(description), _index(index) {}
        // A file that leaves the field out is rejected.
        FieldOptions& Required() {
            _description.SetRequired(_index);
            return *this;
        }

      private:
        TypeDescription& _description;
        size_t _index;
    };

    explicit TypeBuilder(TypeDescription& description) : _description(description) {}

    template <class M, class C>
    FieldOptions Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the field must belong to the described type or a base of it");
        static_assert(!std::is_function_v<M> && !std::is_const_v<M>, "only data members can be fields");
        FieldInfo info;
        info.name = std::move(name);
        info.read = [member](ReadContext& context, const ContentValue& value, void* instance) {
            return ReadValue(context, value, static_cast<T*>(instance)->*member);
        };
        return FieldOptions(_description, _description.AddField(std::move(info)));
    }

    // A field the type reads with a function of its own, for a value no member type describes (a graph
    // of nodes of many kinds). The function reports problems through the context like any field.
    FieldOptions Custom(std::string name, std::function<bool(ReadContext&, const ContentValue&, T&)> read) {
        FieldInfo info;
        info.name = std::move(name);
        info.read = [read = std::move(read)](ReadContext& context, const ContentValue& value,
                                             void* instance) {
            return read(context, value, *static_cast<T*>(instance));
        };
        return FieldOptions(_description, _description.AddField(std::move(info)));
    }

    // A method that a callback list read from content may call (components only): void M() or
    // void M(A) with A a bool, int32_t, float or string.
    template <class C>
    void Method(std::string name, void (C::*method)()) {
        static_assert(std::is_base_of_v<C, T> && std::is_base_of_v<Component, C>,
                      "the method must belong to the described component type or a base of it");
        _description.AddMethod({std::move(name), ParameterKind::None,
                                [method](Component& instance, const CallArgument&) {
                                    (static_cast<C&>(instance).*method)();
                                }});
    }
    template <class C, class A>
    void Method(std::string name, void (C::*method)(A)) {
        static_assert(std::is_base_of_v<C, T> && std::is_base_of_v<Component, C>,
                      "the method must belong to the described component type or a base of it");
        using Value = std::remove_cvref_t<A>;
        _description.AddMethod({std::move(name), ParameterKindOf<Value>(),
                                [method](Component& instance, const CallArgument& argument) {
                                    (static_cast<C&>(instance).*method)(std::get<Value>(argument));
                                }});
    }

    // Adds the fields (and methods) a base class declares in its own Describe.
    template <class Base>
    void Inherit() {
        static_assert(std::is_base_of_v<Base, T> && detail::Describable<Base>);
        TypeDescription base(_description.Name());
        TypeBuilder<Base> builder(base);
        Base::Describe(builder);
        for (FieldInfo field : base.Fields()) {
            auto read = std::move(field.read);
            field.read = [read](ReadContext& context, const ContentValue& value, void* instance) {
                return read(context, value, static_cast<Base*>(static_cast<T*>(instance)));
            };
            _description.AddField(std::move(field));
        }
        for (const MethodInfo& method : base.Methods())
            _description.AddMethod(method);
    }

  private:
    TypeDescription& _description;
};

}  // namespace engine
