#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>

#include "engine/assets/ContentValue.h"
#include "engine/assets/MethodInfo.h"
#include "engine/assets/PersistentCall.h"
#include "engine/assets/ReadContext.h"
#include "engine/core/CallbackList.h"

namespace engine::detail {

template <class T>
struct IsCallbackList : std::false_type {};
template <class... Args>
struct IsCallbackList<CallbackListOf<Args...>> : std::true_type {};

// Reads a list of calls, [{"target": {"ref": "id"}, "component": "Type", "method": "Name",
// "argument": value}, ...], checking each against the methods the component type declares.
// eventValue is the kind of value the list's event carries (None when it carries nothing). resize
// is told the number of entries; bind receives each call once the file's ids are bound.
bool ReadPersistentCalls(ReadContext& context, const ContentValue& value, ParameterKind eventValue,
                         const std::function<void(size_t count)>& resize,
                         const std::function<void(size_t index, PersistentCall call)>& bind);

template <class... Args>
bool ReadCallbackList(ReadContext& context, const ContentValue& value, CallbackListOf<Args...>& out) {
    static_assert(sizeof...(Args) <= 1, "a callback list read from content carries at most one value");
    ParameterKind eventValue = ParameterKind::None;
    if constexpr (sizeof...(Args) == 1)
        eventValue = ParameterKindOf<std::remove_cvref_t<Args>...>();
    auto& calls = out.PersistentCalls();
    return ReadPersistentCalls(
        context, value, eventValue, [&calls](size_t count) { calls.assign(count, nullptr); },
        [&calls](size_t index, PersistentCall call) {
            calls[index] = [call = std::move(call)](Args... args) { call(args...); };
        });
}

}  // namespace engine::detail
