#pragma once

#include <string>

namespace engine {

// The renderer's shaders. Material shaders read the mesh vertex (position, normal, color); the
// sprite shaders read vertices built on the CPU each frame (position, uv, color); the sky draws a
// screen grid (SkyGrid) from the vertex index alone; the UI shader reads the UI draw list's vertices
// (UiVertex) and draws rounded shapes, glyphs or sprites by its mode.
enum class ShaderKind { Lit, Glass, Liquid, Unlit, Danger, Particle, Trail, Text, Shadow, Sky, Ui, Count };

namespace ShaderSources {

// The kind a material's shader name asks for; Lit, with `known` false, for a name no shader has.
ShaderKind KindForName(const std::string& name, bool& known);
const char* Name(ShaderKind kind);

// Complete sources with the version line of OpenGL 3.3 core or of OpenGL ES 3.0 (and its
// precision line). Both are written once, in the subset the two languages share.
std::string Vertex(ShaderKind kind, bool es);
std::string Fragment(ShaderKind kind, bool es);

// Vertices the sky draws (from the vertex index alone, no buffer).
int SkyVertexCount();

}  // namespace ShaderSources

}  // namespace engine
