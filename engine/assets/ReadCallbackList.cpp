/*
 * Reads an array of calls from content and binds each to a component method. ReadPersistentCalls
 * sizes the caller's list and passes each entry to ReadCall, which checks target, component type,
 * method and argument in that order. The target may not exist yet, so ReadCall ends by deferring a
 * reference on the ReadContext. When that reference is resolved, its binder checks the component
 * found and hands the finished call to the caller's slot.
 */
#include "engine/assets/ReadCallbackList.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <string>

#include "engine/assets/ReadValue.h"
#include "engine/assets/TypeRegistry.h"

namespace engine::detail {
namespace {

using Kind = ContentValue::Kind;

constexpr const char* kCallKeys[] = {"target", "component", "method", "argument"};

// Gives a missing, a mistyped and an empty value separate failures. The field scope is opened
// first so that even a missing key is named in the location.
bool ReadRequiredString(ReadContext& context, const ContentValue& entry, const char* key, std::string& out) {
    ReadContext::FieldScope scope(context, key);
    std::optional<ContentValue> value = entry.Find(key);
    if (!value)
        return context.Fail("a call needs it");
    if (!ReadString(context, *value, out))
        return false;
    if (out.empty())
        return context.Fail("is empty");
    return true;
}

// Lists the callable methods for the failure message, as in "Play, Stop", or "none" if the type
// declares none.
std::string MethodNames(const TypeDescription& description) {
    std::string names;
    for (const MethodInfo& method : description.Methods())
        names += (names.empty() ? "" : ", ") + method.name;
    return names.empty() ? "none" : names;
}

// Stores the value as the exact type that goes with the parameter kind: int32_t for Int, float for
// Float. None has no value to read and falls through to the failure at the end.
bool ReadArgument(ReadContext& context, const ContentValue& value, ParameterKind kind, CallArgument& out) {
    switch (kind) {
        case ParameterKind::Bool: {
            bool read = false;
            if (!ReadBool(context, value, read))
                return false;
            out = read;
            return true;
        }
        case ParameterKind::Int: {
            int64_t read = 0;
            // The limits are those of int32_t because the value is narrowed to that type below.
            if (!ReadInteger(context, value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), read))
                return false;
            out = static_cast<int32_t>(read);
            return true;
        }
        case ParameterKind::Float: {
            float read = 0.0f;
            if (!ReadFloat(context, value, read))
                return false;
            out = read;
            return true;
        }
        case ParameterKind::String: {
            std::string read;
            if (!ReadString(context, value, read))
                return false;
            out = std::move(read);
            return true;
        }
        case ParameterKind::None:
            break;
    }
    return context.Fail("takes no argument");
}

// The method's argument: the entry's own, or (left out) the value the event carries when the method
// takes that kind.
bool ReadCallArgument(ReadContext& context, const ContentValue& entry, const MethodInfo& method,
                      ParameterKind eventValue, PersistentCall& call) {
    ReadContext::FieldScope scope(context, "argument");
    std::optional<ContentValue> argument = entry.Find("argument");
    if (method.parameter == ParameterKind::None) {
        if (argument)
            return context.Fail("method '" + method.name + "' takes no argument");
        return true;
    }
    // An argument written in the entry wins, even if the event carries a value of the same kind.
    if (argument)
        return ReadArgument(context, *argument, method.parameter, call.argument);
    // The kinds must be equal, with no conversion: a Float method on an event that carries an Int
    // still needs an argument of its own. None cannot match here, as it was dealt with above.
    if (method.parameter == eventValue) {
        call.passesEventValue = true;
        return true;
    }
    return context.Fail("method '" + method.name + "' needs an argument: " +
                        ParameterKindName(method.parameter));
}

bool ReadCall(ReadContext& context, const ContentValue& entry, ParameterKind eventValue,
              std::function<void(PersistentCall)> bind) {
    if (entry.GetKind() != Kind::Object)
        return context.Fail(std::string("expected a call {\"target\", \"component\", \"method\"}, got ") +
                            entry.KindName());
    for (const std::string& key : entry.MemberNames()) {
        // An unknown key is a warning, and the call is still read.
        if (std::find(std::begin(kCallKeys), std::end(kCallKeys), key) == std::end(kCallKeys))
            context.Warn("unknown key '" + key + "' of a call ignored");
    }
    std::string targetId;
    {
        // Scoped to this block so that "target" is popped before the next field is pushed;
        // otherwise a failure would be placed at "target.component".
        ReadContext::FieldScope scope(context, "target");
        std::optional<ContentValue> target = entry.Find("target");
        if (!target || target->IsNull())
            return context.Fail("a call needs a target: {\"ref\": \"id\"}");
        if (!ReadReferenceId(context, *target, targetId))
            return false;
    }
    std::string typeName;
    if (!ReadRequiredString(context, entry, "component", typeName))
        return false;
    // The deferred binder below captures this pointer, so the registry's entry must stay in place
    // until the references are bound.
    const TypeRegistry::ComponentType* type = context.Registry().FindComponent(typeName);
    if (!type) {
        ReadContext::FieldScope scope(context, "component");
        return context.Fail("'" + typeName + "' is not a registered component type");
    }
    std::string methodName;
    if (!ReadRequiredString(context, entry, "method", methodName))
        return false;
    const MethodInfo* method = type->description.FindMethod(methodName);
    if (!method) {
        ReadContext::FieldScope scope(context, "method");
        return context.Fail(typeName + " has no method '" + methodName + "' that a callback can call (it has " +
                            MethodNames(type->description) + ")");
    }
    PersistentCall call;
    call.method = method->call;
    if (!ReadCallArgument(context, entry, *method, eventValue, call))
        return false;
    // Opened again because DeferReference takes the location right away. A failure to bind,
    // reported after this read has ended, can then still name the target field.
    ReadContext::FieldScope scope(context, "target");
    // Mutable because the binder moves call and bind out of itself, which means that it can run
    // only once.
    context.DeferReference(targetId, [type, call = std::move(call), bind = std::move(bind)](
                                         SceneObject* object, Component* component) mutable -> std::string {
        // An id that names a component must match the declared type, while an id that names an
        // object is searched for a component of that type. object is used only when component is
        // null.
        Component* target = component ? (type->is(*component) ? component : nullptr) : type->find(*object);
        if (!target)
            return component ? "names a component that is not a " + type->name
                             : "names an object without a " + type->name + " component";
        call.target = target;
        bind(std::move(call));
        // An empty string tells the caller that binding succeeded.
        return {};
    });
    return true;
}

}  // namespace

bool ReadPersistentCalls(ReadContext& context, const ContentValue& value, ParameterKind eventValue,
                         const std::function<void(size_t count)>& resize,
                         const std::function<void(size_t index, PersistentCall call)>& bind) {
    if (value.GetKind() != Kind::Array)
        return context.Fail(std::string("expected an array of calls, got ") + value.KindName());
    // Comes before the loop because calls are delivered by index, into slots that must already
    // exist.
    resize(value.Size());
    for (size_t i = 0; i < value.Size(); ++i) {
        ReadContext::FieldScope scope(context, "[" + std::to_string(i) + "]");
        // Captures bind by copy, as the call is delivered after this function has returned. The
        // index keeps the calls in file order, whatever order the references are bound in.
        if (!ReadCall(context, value.At(i), eventValue, [bind, i](PersistentCall call) { bind(i, std::move(call)); }))
            return false;
    }
    return true;
}

}  // namespace engine::detail
