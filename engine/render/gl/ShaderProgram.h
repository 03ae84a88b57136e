#pragma once

#include <array>
#include <string>

#include "engine/render/gl/GlApi.h"

namespace engine {

// Uniforms the renderer sets, by their names in the shader sources. Names with a leading underscore
// are material parameters of the same name.
enum class Uniform {
    Model,
    NormalMatrix,
    ViewProj,
    InvViewProj,
    CameraPos,
    CameraForward,
    LightDir,
    LightColor,
    Ambient,
    SkyTop,
    SkyHorizon,
    Fog,
    Time,
    ObjectPos,
    Atlas,
    OutlineColor,
    Color,
    Gloss,
    FillAmount,
    WobbleX,
    WobbleZ,
    TopColor,
    StripeColor,
    Sprite,
    Mode,
    Count
};

// A linked vertex + fragment program and the locations of the uniforms it uses (-1 for the ones
// it does not: setting those does nothing).
class ShaderProgram {
  public:
    explicit ShaderProgram(const GlApi& gl) : _gl(gl) {}
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // False with the compiler's or linker's message.
    bool Build(const std::string& vertex, const std::string& fragment, std::string& error);
    void Use() const { _gl.UseProgram(_program); }
    GLint Location(Uniform uniform) const { return _locations[size_t(uniform)]; }

    // The frame whose shared uniforms (camera, light, sky) were last set on this program.
    uint64_t frameSet = 0;

  private:
    GLuint Compile(GLenum stage, const std::string& source, std::string& error);

    const GlApi& _gl;
    GLuint _program = 0;
    std::array<GLint, size_t(Uniform::Count)> _locations{};
};

}  // namespace engine
