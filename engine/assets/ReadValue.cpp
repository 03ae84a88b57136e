/*
 * Turns parsed content values into engine types for the ReadValue template, which picks a reader
 * by the field's static type. A reader checks the kind of the value first, then its range or
 * shape, and writes its output only once that has passed; ReadRecord instead hands the record to
 * its registered description, which fills it in place. Failures go through context.Fail, whose
 * result the reader returns as its own. Larger readers are built from smaller ones: rotations and
 * curve keys use ReadFloats, which uses ReadFloat, which uses ReadNumber.
 */
#include "engine/assets/ReadValue.h"

#include <cfloat>
#include <cmath>

#include "engine/assets/AssetCache.h"
#include "engine/assets/AssetKey.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/TypeRegistry.h"

namespace engine::detail {
namespace {

using Kind = ContentValue::Kind;

// Returns what Fail returns, so a reader can report a wrong kind and leave in one statement.
bool Expected(ReadContext& context, const char* what, const ContentValue& value) {
    return context.Fail(std::string("expected ") + what + ", got " + value.KindName());
}

// Integers count as numbers too, so a float field accepts both 3 and 3.5. ReadInteger makes no
// such allowance the other way.
bool IsNumber(const ContentValue& value) {
    return value.GetKind() == Kind::Integer || value.GetKind() == Kind::Number;
}

// {"asset": "key"} gives the key; null gives "".
bool ReadAssetObject(ReadContext& context, const ContentValue& value, std::string& key) {
    // A null is a valid "no asset": it succeeds with an empty key, which callers must handle
    // before they look anything up.
    if (value.IsNull()) {
        key.clear();
        return true;
    }
    std::optional<ContentValue> member = value.Find("asset");
    // The size test refuses extra members, so {"asset": "a", "scale": 2} fails instead of having
    // "scale" silently ignored.
    if (value.GetKind() != Kind::Object || !member || member->GetKind() != Kind::String || value.Size() != 1)
        return context.Fail(std::string("expected {\"asset\": \"key\"} or null, got ") + value.KindName());
    key = member->AsString();
    return true;
}

}  // namespace

// There is no conversion from other kinds: 0, 1 and "true" are refused.
bool ReadBool(ReadContext& context, const ContentValue& value, bool& out) {
    if (value.GetKind() != Kind::Bool)
        return Expected(context, "true or false", value);
    out = value.AsBool();
    return true;
}

// Both bounds are inclusive. With min 0 and max 255, 255 is read and 256 fails, leaving out as it
// was.
bool ReadInteger(ReadContext& context, const ContentValue& value, int64_t min, int64_t max, int64_t& out) {
    if (value.GetKind() != Kind::Integer)
        return Expected(context, "an integer", value);
    int64_t read = 0;
    // AsInteger can fail by itself; that is reported as out of range too, and the test must come
    // first because read means nothing after such a failure.
    if (!value.AsInteger(read) || read < min || read > max)
        return context.Fail("integer out of range: it must lie in [" + std::to_string(min) + ", " +
                            std::to_string(max) + "]");
    out = read;
    return true;
}

bool ReadNumber(ReadContext& context, const ContentValue& value, double& out) {
    if (!IsNumber(value))
        return Expected(context, "a number", value);
    const double read = value.AsNumber();
    if (!std::isfinite(read))
        return context.Fail("the number is not finite");
    out = read;
    return true;
}

bool ReadFloat(ReadContext& context, const ContentValue& value, float& out) {
    double read = 0.0;
    if (!ReadNumber(context, value, read))
        return false;
    // Checked before the cast, because a double beyond the float range has no defined conversion:
    // 1e39 is refused, as FLT_MAX is about 3.4e38. Values that merely lose precision are rounded
    // and accepted.
    if (std::abs(read) > FLT_MAX)
        return context.Fail("the number does not fit a float");
    out = static_cast<float>(read);
    return true;
}

bool ReadString(ReadContext& context, const ContentValue& value, std::string& out) {
    if (value.GetKind() != Kind::String)
        return Expected(context, "a string", value);
    out = value.AsString();
    return true;
}

// The caller must supply room for count floats at out. The array length must match exactly;
// neither missing nor surplus elements are tolerated.
bool ReadFloats(ReadContext& context, const ContentValue& value, float* out, size_t count) {
    const std::string what = "an array of " + std::to_string(count) + " numbers";
    if (value.GetKind() != Kind::Array || value.Size() != count)
        return context.Fail("expected " + what + ", got " +
                            (value.GetKind() == Kind::Array ? std::to_string(value.Size()) + " elements"
                                                            : std::string(value.KindName())));
    // Elements are collected here first, so a late failure leaves out whole: [1, 2, "x"] read into
    // a Vec3 fails at the third element without changing the first two.
    std::vector<float> read(count);
    for (size_t i = 0; i < count; ++i) {
        // Lives for one iteration, so that an error raised inside ReadFloat is reported with the
        // index of its element.
        ReadContext::FieldScope scope(context, "[" + std::to_string(i) + "]");
        if (!ReadFloat(context, value.At(i), read[i]))
            return false;
    }
    std::copy(read.begin(), read.end(), out);
    return true;
}

// Rotations are written as three Euler angles in degrees, not as four quaternion components; an
// array of four numbers fails the length check.
bool ReadRotation(ReadContext& context, const ContentValue& value, Quat& out) {
    Vec3 degrees(0.0f);
    if (!ReadFloats(context, value, &degrees[0], 3))
        return false;
    out = EulerToQuat(degrees);
    return true;
}

bool ReadCurve(ReadContext& context, const ContentValue& value, AnimationCurve& out) {
    std::optional<ContentValue> keys = value.Find("keys");
    if (value.GetKind() != Kind::Object || !keys || keys->GetKind() != Kind::Array)
        return context.Fail(
            std::string("expected {\"keys\": [[time, value, inTangent, outTangent], ...]}, got ") +
            value.KindName());
    // Built in a local, so that out keeps its former keys when a key is malformed or the finished
    // curve does not validate.
    AnimationCurve curve;
    for (size_t i = 0; i < keys->Size(); ++i) {
        ReadContext::FieldScope scope(context, "keys[" + std::to_string(i) + "]");
        float numbers[4] = {};
        if (!ReadFloats(context, keys->At(i), numbers, 4))
            return false;
        curve.keys.push_back({numbers[0], numbers[1], numbers[2], numbers[3]});
    }
    // Runs after the loop because it judges the keys together; an empty string means no problem.
    // An empty "keys" array also gets this far, and Validate decides on it.
    const std::string problem = curve.Validate();
    if (!problem.empty())
        return context.Fail(problem);
    out = std::move(curve);
    return true;
}

// Accepts a bare string as well as the object form or null. The key is only checked, not loaded:
// the field stores a reference. An empty key skips the check and gives a reference without a key.
bool ReadAssetReference(ReadContext& context, const ContentValue& value, AssetReference& out) {
    std::string key;
    if (value.GetKind() == Kind::String)
        key = value.AsString();
    else if (!ReadAssetObject(context, value, key))
        return false;
    if (!key.empty()) {
        const std::string problem = context.Cache().KeyProblem(key);
        if (!problem.empty())
            return context.Fail(problem);
    }
    out = AssetReference(std::move(key));
    return true;
}

namespace {

// Reads {"asset": key} (or null) and fetches the asset through the cache.
template <class T, class Fetch>
bool ReadCachedAsset(ReadContext& context, const ContentValue& value, std::shared_ptr<T>& out,
                     const char* kind, Fetch fetch) {
    std::string key;
    if (!ReadAssetObject(context, value, key))
        return false;
    // Null and an empty key both clear the pointer and succeed, without asking the cache.
    if (key.empty()) {
        out.reset();
        return true;
    }
    // The fetch function is the only step that differs between data assets and prefabs. If it
    // fails, out keeps its old pointer and the cache's message is wrapped with the kind and key.
    LoadResult<std::shared_ptr<T>> asset = fetch(key);
    if (!asset)
        return context.Fail(std::string("cannot load ") + kind + " '" + key + "': " + asset.Error());
    out = asset.Value();
    return true;
}

}  // namespace

bool ReadDataAsset(ReadContext& context, const ContentValue& value, std::shared_ptr<DataAsset>& out) {
    return ReadCachedAsset(context, value, out, "data asset",
                           [&](const std::string& key) { return context.Cache().FetchDataAsset(key); });
}

bool ReadPrefab(ReadContext& context, const ContentValue& value, std::shared_ptr<Prefab>& out) {
    return ReadCachedAsset(context, value, out, "prefab",
                           [&](const std::string& key) { return context.Cache().FetchPrefab(key); });
}

// Integers are checked against min and max only, not against the registered names, so a number
// without a name is accepted. Strings must match a registered name exactly, including case.
bool ReadEnum(ReadContext& context, const ContentValue& value, std::type_index type, int64_t min, int64_t max,
              int64_t& out) {
    if (value.GetKind() == Kind::Integer)
        return ReadInteger(context, value, min, max, out);
    // Looked up before the kind test because the error text depends on it: names are offered only
    // if the enum has some.
    const TypeRegistry::EnumType* names = context.Registry().FindEnum(type);
    if (value.GetKind() != Kind::String)
        return Expected(context, names && !names->names.empty() ? "an integer or a name" : "an integer",
                        value);
    if (!names || names->names.empty())
        return context.Fail("enum " + context.TypeName(type) +
                            " has no registered names; use its integer value");
    // Collects the names passed over, so that a miss can list the choices: for names Low and High
    // the message ends in "(Low, High)".
    std::string known;
    for (const auto& [name, number] : names->names) {
        if (name == value.AsString()) {
            out = number;
            return true;
        }
        known += (known.empty() ? "" : ", ") + name;
    }
    return context.Fail("'" + value.AsString() + "' is not a name of enum " + names->name + " (" + known +
                        ")");
}

// The record pointer has lost its type, so it must point to a live object of exactly the given
// type; the registered description writes fields through it.
bool ReadRecord(ReadContext& context, const ContentValue& value, std::type_index type, void* record) {
    const TypeRegistry::RecordType* description = context.Registry().FindRecord(type);
    if (!description)
        return context.Fail("record type " + context.TypeName(type) + " is not registered");
    if (value.GetKind() != Kind::Object)
        return Expected(context, ("an object (" + description->name + ")").c_str(), value);
    return description->description.ReadFields(context, value, record);
}

bool ReadReferenceId(ReadContext& context, const ContentValue& value, std::string& id) {
    // Tested before AllowsReferences, so an explicit null is accepted even where references by id
    // are not.
    if (value.IsNull()) {
        id.clear();
        return true;
    }
    if (!context.AllowsReferences())
        return context.Fail("references by id are only possible inside scene and prefab files");
    // An empty id is refused here because ReadHandle takes an empty result to mean null.
    std::optional<ContentValue> member = value.Find("ref");
    if (value.GetKind() != Kind::Object || !member || member->GetKind() != Kind::String ||
        value.Size() != 1 || member->AsString().empty())
        return context.Fail(std::string("expected {\"ref\": \"id\"} or null, got ") + value.KindName());
    id = member->AsString();
    return true;
}

}  // namespace engine::detail
