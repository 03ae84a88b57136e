#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ContentValue.h"
#include "engine/assets/MethodInfo.h"
#include "engine/assets/ReadContext.h"

namespace engine {

// One readable field of a type: its name in content files and how to read it into an instance.
struct FieldInfo {
    std::string name;
    bool required = false;
    std::function<bool(ReadContext&, const ContentValue&, void* instance)> read;
};

// The fields of a registered type, and the methods callback lists may call, as its Describe declared them.
class TypeDescription {
  public:
    static constexpr size_t kNoField = static_cast<size_t>(-1);

    explicit TypeDescription(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    const std::vector<FieldInfo>& Fields() const { return _fields; }
    // Refuses (with an error) a second field of the same name; returns its index or kNoField.
    size_t AddField(FieldInfo field);
    void SetRequired(size_t index);

    const std::vector<MethodInfo>& Methods() const { return _methods; }
    // Refuses (with an error) a second method of the same name.
    void AddMethod(MethodInfo method);
    const MethodInfo* FindMethod(std::string_view name) const;

    // Reads an object of fields (or null for none) into instance. Fields the content leaves out keep
    // the value the instance was built with, unless required; fields the type does not have are
    // reported as warnings.
    bool ReadFields(ReadContext& context, const ContentValue& fields, void* instance) const;

  private:
    std::string _name;
    std::vector<FieldInfo> _fields;
    std::vector<MethodInfo> _methods;
};

}  // namespace engine
