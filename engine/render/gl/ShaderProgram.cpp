/*
 * Compiles a vertex and a fragment source, links them, and stores the location of each uniform in
 * a fixed name table. Build stops at the first stage that fails and leaves the driver's log in the
 * error string. Locations are looked up only after a successful link, so Build must return true
 * before Location means anything.
 */
#include "engine/render/gl/ShaderProgram.h"

#include <vector>

namespace engine {

namespace {

// Same order as the Uniform enum: the name at index i fills _locations[i], which Location reads by
// enum value. Add or move an entry in both places together.
constexpr std::array<const char*, size_t(Uniform::Count)> kUniformNames = {
    "uModel",         "uNormalMatrix", "uViewProj",    "uInvViewProj", "uCameraPos",
    "uCameraForward", "uLightDir",     "uLightColor",  "uAmbient",     "uSkyTop",
    "uSkyHorizon",    "uFog",          "uTime",        "uObjectPos",   "uAtlas",
    "uOutlineColor",  "_Color",        "_Gloss",       "_FillAmount",  "_WobbleX",
    "_WobbleZ",       "_TopColor",     "_StripeColor", "uSprite",      "uMode"};

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (_program)
        _gl.DeleteProgram(_program);
}

GLuint ShaderProgram::Compile(GLenum stage, const std::string& source, std::string& error) {
    GLuint shader = _gl.CreateShader(stage);
    const char* text = source.c_str();
    _gl.ShaderSource(shader, 1, &text, nullptr);
    _gl.CompileShader(shader);
    GLint ok = GL_FALSE;
    _gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE)
        return shader;
    GLint length = 0;
    _gl.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the terminating null and is 0 when there is no log; one zeroed
    // char at least keeps the data a valid C string.
    std::vector<char> log(size_t(length > 1 ? length : 1), '\0');
    _gl.GetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " stage: " + log.data();
    _gl.DeleteShader(shader);
    return 0;
}

bool ShaderProgram::Build(const std::string& vertex, const std::string& fragment, std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs)
        return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        // Compile has already deleted the failed fragment shader, but the vertex shader is still
        // owned here.
        _gl.DeleteShader(vs);
        return false;
    }
    _program = _gl.CreateProgram();
    _gl.AttachShader(_program, vs);
    _gl.AttachShader(_program, fs);
    _gl.LinkProgram(_program);
    // Attached shaders are only marked for deletion; GL frees them along with the program.
    _gl.DeleteShader(vs);
    _gl.DeleteShader(fs);
    GLint ok = GL_FALSE;
    _gl.GetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::vector<char> log(1024, '\0');
        _gl.GetProgramInfoLog(_program, GLsizei(log.size()), nullptr, log.data());
        error = std::string("link: ") + log.data();
        return false;
    }
    for (size_t i = 0; i < kUniformNames.size(); ++i)
        _locations[i] = _gl.GetUniformLocation(_program, kUniformNames[i]);
    return true;
}

}  // namespace engine
