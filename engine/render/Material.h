#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Math.h"

namespace engine {

// One named shader parameter as content writes it: {"name": "_Glow", "value": 0.5}.
struct MaterialFloat {
    std::string name;
    float value = 0.0f;
    static void Describe(TypeBuilder<MaterialFloat>& t);
};
struct MaterialColor {
    std::string name;
    Vec4 value{1.0f};  // RGBA, 0 to 1
    static void Describe(TypeBuilder<MaterialColor>& t);
};
struct MaterialInt {
    std::string name;
    int value = 0;
    static void Describe(TypeBuilder<MaterialInt>& t);
};

// How a surface is drawn: a shader picked by name and its named parameters. As content:
//
//     {"version": 1, "type": "Material", "fields": {"_shader": "Lit", "_color": [0.9, 0.4, 0.2, 1],
//      "_floats": [{"name": "_Gloss", "value": 0.3}]}}
//
// "_color" is the parameter "_Color". Shaders the renderer knows: "Lit" (opaque, key light and
// ambient), "Glass" (transparent lit, rim-brightened), "Liquid" (reads "_WobbleX", "_WobbleZ",
// "_FillAmount", "_Color", "_TopColor"), "Unlit", "Danger" (the floor: striped, pulsing),
// "Particle", "Trail", "Text". An unknown name draws as "Lit" with a warning from the renderer.
//
// Parameters are colors, floats, ints and 4-vectors, each kind in its own namespace as shaders
// read them; reading a parameter that was never set gives zero (a color of all zeros) and is not
// an error. Renderers share the material asset; MeshRenderer::GetMaterial gives an object its own
// copy, so a change to one object's instance never shows on another.
class Material : public DataAsset {
  public:
    static void Describe(TypeBuilder<Material>& t);

    Material() = default;
    explicit Material(std::string shader) : _shader(std::move(shader)) {}

    // A copy of the shader name and every parameter; the copy has no key.
    std::shared_ptr<Material> Clone() const;

    const std::string& Shader() const { return _shader; }
    void SetShader(std::string shader);

    bool HasFloat(const std::string& name) const;
    bool HasColor(const std::string& name) const;
    bool HasInt(const std::string& name) const;
    bool HasVector(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    Vec4 GetColor(const std::string& name) const;
    int GetInt(const std::string& name) const;
    Vec4 GetVector(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    void SetColor(const std::string& name, Vec4 value);
    void SetInt(const std::string& name, int value);
    void SetVector(const std::string& name, Vec4 value);

    // "_Color", white when unset.
    Vec4 MainColor() const;

    // Counts every change; a renderer caching uploaded values compares it.
    uint64_t Version() const { return _version; }

    enum class Kind : uint8_t { Float, Color, Int, Vector };
    struct Parameter {
        std::string name;
        Kind kind;
        Vec4 value;  // a float or int in x (ints are exact up to ±16777216, plenty for shader switches)
    };
    // Every parameter in the order first set (content fields first).
    const std::vector<Parameter>& Parameters() const;

  private:
    const Parameter* Find(const std::string& name, Kind kind) const;
    void Set(const std::string& name, Kind kind, Vec4 value);
    // Content fields become parameters at the first access after the file has been read: the
    // loader fills the fields and offers no hook afterwards. Everything runs on the main thread,
    // so the lazy step needs no lock.
    void ApplyContentFields() const;

    std::string _shader = "Lit";
    Vec4 _color{1.0f};
    std::vector<MaterialFloat> _floats;
    std::vector<MaterialColor> _colors;
    std::vector<MaterialInt> _ints;

    mutable std::vector<Parameter> _parameters;
    uint64_t _version = 0;
    mutable bool _contentApplied = false;
};

}  // namespace engine
