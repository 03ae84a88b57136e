/*
 * Maps the static type of a field to the code that reads it from a content value. ReadValue
 * chooses a branch at compile time, using the small traits in detail, and forwards to a plain
 * function or to the ReadList and ReadHandle templates. Lists call ReadValue again for each
 * element, so nested types need no code of their own. Handles are the exception to immediate
 * reading: they register a deferred binding that writes to the field later, so a field holding one
 * must stay at its address until then.
 */
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/assets/AssetReference.h"
#include "engine/assets/ContentValue.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/ReadCallbackList.h"
#include "engine/assets/ReadContext.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Declared only: shared_ptr<Prefab> in a signature and the is_same test in ReadValue work with an
// incomplete type.
class Prefab;
template <class T>
class TypeBuilder;

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// Target exists only in the specialization, so it may be named only after value has been found
// true.
template <class T>
struct HandleTraits : std::false_type {};
template <class T>
struct HandleTraits<Handle<T>> : std::true_type {
    using Target = T;
};

template <class T>
struct SharedTraits : std::false_type {};
template <class T>
struct SharedTraits<std::shared_ptr<T>> : std::true_type {
    using Target = T;
};

// A plain record (or component, data asset) that lists its fields with a static Describe.
template <class T>
concept Describable = requires(TypeBuilder<T>& builder) {
    // Only the call has to compile; the builder is taken by reference, so TypeBuilder need not be
    // complete for this parameter.
    T::Describe(builder);
};

// Depends on T so that the static_assert in ReadValue fires only when the last branch is
// instantiated for some type. A plain false there could be rejected as soon as the template is
// parsed.
template <class T>
inline constexpr bool kUnsupported = false;

// Contract of these readers: true means that out was written, false that the problem was reported
// to the context. Except for ReadRecord, which fills its object in place, they leave out unchanged
// on failure.
bool ReadBool(ReadContext& context, const ContentValue& value, bool& out);
bool ReadInteger(ReadContext& context, const ContentValue& value, int64_t min, int64_t max, int64_t& out);
bool ReadNumber(ReadContext& context, const ContentValue& value, double& out);
bool ReadFloat(ReadContext& context, const ContentValue& value, float& out);
bool ReadString(ReadContext& context, const ContentValue& value, std::string& out);
// Here out points to the first of count consecutive floats owned by the caller.
bool ReadFloats(ReadContext& context, const ContentValue& value, float* out, size_t count);
bool ReadRotation(ReadContext& context, const ContentValue& value, Quat& out);
bool ReadCurve(ReadContext& context, const ContentValue& value, AnimationCurve& out);
bool ReadAssetReference(ReadContext& context, const ContentValue& value, AssetReference& out);
bool ReadDataAsset(ReadContext& context, const ContentValue& value, std::shared_ptr<DataAsset>& out);
bool ReadPrefab(ReadContext& context, const ContentValue& value, std::shared_ptr<Prefab>& out);
bool ReadEnum(ReadContext& context, const ContentValue& value, std::type_index type, int64_t min, int64_t max,
              int64_t& out);
// type must be the exact type of the object behind record, since nothing else tells the callee its
// layout.
bool ReadRecord(ReadContext& context, const ContentValue& value, std::type_index type, void* record);
// {"ref": "id"} gives the id; null gives an empty id.
bool ReadReferenceId(ReadContext& context, const ContentValue& value, std::string& id);

// Largest T that int64_t can carry: 255 for uint8_t, but the int64_t maximum for uint64_t. Casting
// the real uint64_t maximum would give -1, and the range [0, -1] would refuse every value. The
// upper half of uint64_t therefore cannot be written in content.
template <class T>
constexpr int64_t MaxOf() {
    if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(int64_t))
        return std::numeric_limits<int64_t>::max();
    else
        return static_cast<int64_t>(std::numeric_limits<T>::max());
}

// Declared ahead of ReadValue because the two call each other, and a qualified call such as
// detail::ReadList needs an earlier declaration to be found.
template <class T>
bool ReadList(ReadContext& context, const ContentValue& value, std::vector<T>& out);

template <class T>
bool ReadHandle(ReadContext& context, const ContentValue& value, Handle<T>& out);

}  // namespace detail

// Reads one content value into out. Supported: bool, integers, float, double, std::string, enums,
// Vec2/Vec3/Vec4 (arrays), Quat (Euler degrees), AnimationCurve, AssetReference, std::vector of any of
// these, Handle<SceneObject> / Handle<SomeComponent> ({"ref": "id"}), std::shared_ptr of a data asset
// type or of Prefab ({"asset": "key"}), callback lists (calls of methods of components of the file), and
// records that Describe their fields.
template <class T>
bool ReadValue(ReadContext& context, const ContentValue& value, T& out) {
    // Must precede the integral branch, because bool is an integral type as well and would
    // otherwise be read as a number.
    if constexpr (std::is_same_v<T, bool>) {
        return detail::ReadBool(context, value, out);
    } else if constexpr (std::is_integral_v<T>) {
        int64_t read = 0;
        // The limits of T are applied while the value is still 64 bits wide, so the cast below
        // cannot wrap: for int8_t, 200 is refused instead of becoming -56.
        if (!detail::ReadInteger(context, value, static_cast<int64_t>(std::numeric_limits<T>::min()),
                                 detail::MaxOf<T>(), read))
            return false;
        out = static_cast<T>(read);
        return true;
    } else if constexpr (std::is_same_v<T, float>) {
        return detail::ReadFloat(context, value, out);
    } else if constexpr (std::is_same_v<T, double>) {
        return detail::ReadNumber(context, value, out);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return detail::ReadString(context, value, out);
    } else if constexpr (std::is_enum_v<T>) {
        using Underlying = std::underlying_type_t<T>;
        int64_t read = 0;
        // The range is that of the underlying type, not of the enumerators; for an enum over
        // uint8_t it is 0 to 255.
        if (!detail::ReadEnum(context, value, typeid(T),
                              static_cast<int64_t>(std::numeric_limits<Underlying>::min()),
                              detail::MaxOf<Underlying>(), read))
            return false;
        out = static_cast<T>(static_cast<Underlying>(read));
        return true;
    } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4>) {
        // The components are written as consecutive floats from the first one, and length() gives
        // the required array size: 2, 3 or 4.
        return detail::ReadFloats(context, value, &out[0], static_cast<size_t>(T::length()));
    } else if constexpr (std::is_same_v<T, Quat>) {
        return detail::ReadRotation(context, value, out);
    } else if constexpr (std::is_same_v<T, AnimationCurve>) {
        return detail::ReadCurve(context, value, out);
    } else if constexpr (std::is_same_v<T, AssetReference>) {
        return detail::ReadAssetReference(context, value, out);
    } else if constexpr (detail::IsVector<T>::value) {
        return detail::ReadList(context, value, out);
    } else if constexpr (detail::IsCallbackList<T>::value) {
        return detail::ReadCallbackList(context, value, out);
    } else if constexpr (detail::HandleTraits<T>::value) {
        return detail::ReadHandle(context, value, out);
    } else if constexpr (detail::SharedTraits<T>::value) {
        using Target = typename detail::SharedTraits<T>::Target;
        if constexpr (std::is_same_v<Target, Prefab>) {
            return detail::ReadPrefab(context, value, out);
        } else {
            static_assert(
                std::is_base_of_v<DataAsset, Target>,
                "shared pointer fields refer to data assets (derived from engine::DataAsset) or prefabs");
            // The cache hands out data assets by their base type, so the asset is read into a base
            // pointer and its real type is checked afterwards.
            std::shared_ptr<DataAsset> asset;
            if (!detail::ReadDataAsset(context, value, asset))
                return false;
            // A null reference has to leave here, since the failed cast below would otherwise be
            // taken for a wrong type and asset would be dereferenced.
            if (!asset) {
                out.reset();
                return true;
            }
            auto typed = std::dynamic_pointer_cast<Target>(asset);
            // A mismatch names both the actual and the wanted type; out still holds its previous
            // pointer at this point.
            if (!typed)
                return context.Fail("asset '" + asset->Key() + "' is a " + context.TypeName(typeid(*asset)) +
                                    ", not a " + context.TypeName(typeid(Target)));
            out = std::move(typed);
            return true;
        }
    } else if constexpr (detail::Describable<T>) {
        // A component that lists its fields also satisfies Describable, so without this check one
        // held by value would be read as a plain record.
        static_assert(!std::is_base_of_v<Component, T>, "refer to components through engine::Handle<T>");
        return detail::ReadRecord(context, value, typeid(T), &out);
    } else {
        static_assert(detail::kUnsupported<T>, "this field type cannot be read from content files");
        return false;
    }
}

namespace detail {

template <class T>
bool ReadList(ReadContext& context, const ContentValue& value, std::vector<T>& out) {
    if (value.GetKind() != ContentValue::Kind::Array)
        return context.Fail(std::string("expected an array, got ") + value.KindName());
    // Clearing before the resize makes each element start default-constructed. Otherwise a record
    // that omits a field could keep the value of an older element at the same index. A failure
    // further down leaves the list partly read.
    out.clear();
    // Elements are read in place: references bound later point into them, so the list must not move.
    out.resize(value.Size());
    for (size_t i = 0; i < value.Size(); ++i) {
        ReadContext::FieldScope scope(context, "[" + std::to_string(i) + "]");
        // std::vector<bool> packs its elements and yields proxies, so no bool& can be bound to
        // out[i]; the element goes through a local.
        if constexpr (std::is_same_v<T, bool>) {
            bool element = false;
            if (!ReadValue(context, value.At(i), element))
                return false;
            out[i] = element;
        } else {
            if (!ReadValue(context, value.At(i), out[i]))
                return false;
        }
    }
    return true;
}

// Only the id is read now. The object it names may come later in the file, so the lookup is handed
// to the context as a callback.
template <class T>
bool ReadHandle(ReadContext& context, const ContentValue& value, Handle<T>& out) {
    static_assert(std::is_same_v<T, SceneObject> || std::is_base_of_v<Component, T>,
                  "handles in content files refer to scene objects or components");
    std::string id;
    if (!ReadReferenceId(context, value, id))
        return false;
    // Done before the empty test, so that null clears a previous target and an unbound reference
    // does not keep one.
    out.Reset();
    if (id.empty())
        return true;
    std::string typeName = context.TypeName(typeid(T));
    // Runs after this function has returned: typeName is copied, but out is captured by reference
    // and must still be alive and unmoved. An empty string means success; other text is the reason
    // the reference cannot be bound.
    context.DeferReference(id, [&out, typeName](SceneObject* object, Component* component) -> std::string {
        if constexpr (std::is_same_v<T, SceneObject>) {
            // An id that names a component also serves a scene object handle, which then gets the
            // owner of that component.
            out = component ? &component->Owner() : object;
            return {};
        } else {
            // An id of a component must name a T itself, with no search among its siblings; an id
            // of an object selects the T found on that object.
            T* target = component ? dynamic_cast<T*>(component) : object->GetComponent<T>();
            if (!target)
                return component ? "names a component that is not a " + typeName
                                 : "names an object without a " + typeName + " component";
            out = target;
            return {};
        }
    });
    return true;
}

}  // namespace detail
}  // namespace engine
