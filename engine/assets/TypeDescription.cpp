/*
 * Holds the fields and methods one type exposes to content and applies content to an instance
 * through them. Registration fills two lists, refusing a repeated name; ReadFields then walks the
 * fields in the order they were added and hands each value present to that field's reader. Field
 * indexes stay valid because the list only grows.
 */
#include "engine/assets/TypeDescription.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

size_t TypeDescription::AddField(FieldInfo field) {
    for (const FieldInfo& existing : _fields) {
        if (existing.name == field.name) {
            Log::Error("Type '" + _name + "' declares field '" + field.name +
                       "' twice; the second is ignored");
            // kNoField is the largest size_t, so a Required() chained on the refused field fails
            // SetRequired's range check and the first declaration stays as it was.
            return kNoField;
        }
    }
    _fields.push_back(std::move(field));
    return _fields.size() - 1;
}

void TypeDescription::AddMethod(MethodInfo method) {
    if (FindMethod(method.name)) {
        Log::Error("Type '" + _name + "' declares method '" + method.name + "' twice; the second is ignored");
        return;
    }
    _methods.push_back(std::move(method));
}

const MethodInfo* TypeDescription::FindMethod(std::string_view name) const {
    for (const MethodInfo& method : _methods)
        if (method.name == name)
            return &method;
    return nullptr;
}

void TypeDescription::SetRequired(size_t index) {
    if (index < _fields.size())
        _fields[index].required = true;
}

// Stops at the first failure; fields read before it keep their new values in the instance.
bool TypeDescription::ReadFields(ReadContext& context, const ContentValue& fields, void* instance) const {
    const bool isObject = fields.GetKind() == ContentValue::Kind::Object;
    if (!isObject && !fields.IsNull())
        return context.Fail(std::string("\"fields\" must be an object, got ") + fields.KindName());
    for (const FieldInfo& field : _fields) {
        ReadContext::FieldScope scope(context, field.name);
        std::optional<ContentValue> value = isObject ? fields.Find(field.name) : std::nullopt;
        if (!value) {
            if (field.required)
                return context.Fail("required field is missing");
            continue;
        }
        if (!field.read(context, *value, instance))
            return false;
    }
    // Null has no member names to check, but the loop above has already failed it if a field is
    // required.
    if (!isObject)
        return true;
    for (const std::string& name : fields.MemberNames()) {
        const bool known =
            std::any_of(_fields.begin(), _fields.end(), [&](const FieldInfo& f) { return f.name == name; });
        if (!known)
            context.Warn("unknown field '" + name + "' of " + _name + " ignored");
    }
    return true;
}

}  // namespace engine
