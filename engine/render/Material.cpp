/*
 * Keeps a material's values in one flat list, where each parameter is a Vec4 tagged with its kind,
 * and the typed getters and setters convert to and from it. The described content fields are only
 * the input: the first access through Parameters or Set folds them into that list, and later
 * writes go to the list alone. SetShader and Set raise the version, so a holder of uploaded values
 * can tell that they are stale.
 */
#include "engine/render/Material.h"

namespace engine {

void MaterialFloat::Describe(TypeBuilder<MaterialFloat>& t) {
    t.Field("name", &MaterialFloat::name);
    t.Field("value", &MaterialFloat::value);
}

void MaterialColor::Describe(TypeBuilder<MaterialColor>& t) {
    t.Field("name", &MaterialColor::name);
    t.Field("value", &MaterialColor::value);
}

void MaterialInt::Describe(TypeBuilder<MaterialInt>& t) {
    t.Field("name", &MaterialInt::name);
    t.Field("value", &MaterialInt::value);
}

void Material::Describe(TypeBuilder<Material>& t) {
    t.Field("_shader", &Material::_shader);
    t.Field("_color", &Material::_color);
    t.Field("_floats", &Material::_floats);
    t.Field("_colors", &Material::_colors);
    t.Field("_ints", &Material::_ints);
}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(_shader);
    copy->_color = _color;
    copy->_floats = _floats;
    copy->_colors = _colors;
    copy->_ints = _ints;
    // Going through Parameters folds in the source's content fields first, so the copy gets a full
    // list even if the source was never read.
    copy->_parameters = Parameters();
    // Without this the copy's first access would write the content values over parameters changed
    // at run time: a "_Color" set to red would go back to _color.
    copy->_contentApplied = true;
    return copy;
}

void Material::SetShader(std::string shader) {
    _shader = std::move(shader);
    ++_version;
}

const std::vector<Material::Parameter>& Material::Parameters() const {
    ApplyContentFields();
    return _parameters;
}

bool Material::HasFloat(const std::string& name) const {
    return Find(name, Kind::Float) != nullptr;
}
bool Material::HasColor(const std::string& name) const {
    return Find(name, Kind::Color) != nullptr;
}
bool Material::HasInt(const std::string& name) const {
    return Find(name, Kind::Int) != nullptr;
}
bool Material::HasVector(const std::string& name) const {
    return Find(name, Kind::Vector) != nullptr;
}

float Material::GetFloat(const std::string& name) const {
    const Parameter* p = Find(name, Kind::Float);
    return p ? p->value.x : 0.0f;
}

Vec4 Material::GetColor(const std::string& name) const {
    const Parameter* p = Find(name, Kind::Color);
    return p ? p->value : Vec4(0.0f);
}

int Material::GetInt(const std::string& name) const {
    const Parameter* p = Find(name, Kind::Int);
    return p ? static_cast<int>(p->value.x) : 0;
}

Vec4 Material::GetVector(const std::string& name) const {
    const Parameter* p = Find(name, Kind::Vector);
    return p ? p->value : Vec4(0.0f);
}

void Material::SetFloat(const std::string& name, float value) {
    Set(name, Kind::Float, Vec4(value, 0, 0, 0));
}
void Material::SetColor(const std::string& name, Vec4 value) {
    Set(name, Kind::Color, value);
}
void Material::SetInt(const std::string& name, int value) {
    Set(name, Kind::Int, Vec4(static_cast<float>(value), 0, 0, 0));
}
void Material::SetVector(const std::string& name, Vec4 value) {
    Set(name, Kind::Vector, value);
}

Vec4 Material::MainColor() const {
    const Parameter* p = Find("_Color", Kind::Color);
    return p ? p->value : Vec4(1.0f);
}

// Kind and name must both match, so a float and an int may share a name. The pointer leads into
// _parameters and holds only until a Set appends, which can move the list.
const Material::Parameter* Material::Find(const std::string& name, Kind kind) const {
    for (const Parameter& p : Parameters())
        if (p.kind == kind && p.name == name)
            return &p;
    return nullptr;
}

void Material::Set(const std::string& name, Kind kind, Vec4 value) {
    // Content has to go in first; applied later, it would overwrite the value set here.
    ApplyContentFields();
    ++_version;
    for (Parameter& p : _parameters)
        if (p.kind == kind && p.name == name) {
            p.value = value;
            return;
        }
    _parameters.push_back(Parameter{name, kind, value});
}

void Material::ApplyContentFields() const {
    if (_contentApplied)
        return;
    _contentApplied = true;
    // An entry of the same kind and name is replaced in place, so the last duplicate wins: a
    // "_Color" listed in _colors overrides _color.
    auto put = [this](const std::string& name, Kind kind, Vec4 value) {
        for (Parameter& p : _parameters)
            if (p.kind == kind && p.name == name) {
                p.value = value;
                return;
            }
        _parameters.push_back(Parameter{name, kind, value});
    };
    put("_Color", Kind::Color, _color);
    for (const MaterialFloat& f : _floats)
        put(f.name, Kind::Float, Vec4(f.value, 0, 0, 0));
    for (const MaterialColor& c : _colors)
        put(c.name, Kind::Color, c.value);
    for (const MaterialInt& i : _ints)
        put(i.name, Kind::Int, Vec4(static_cast<float>(i.value), 0, 0, 0));
}

}  // namespace engine
