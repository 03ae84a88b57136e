#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Font.h"
#include "engine/render/gl/StreamBuffer.h"

namespace engine {

class ParticleEffect;
class TrailRenderer;

// Builds the frame's CPU geometry as unindexed triangles (six vertices per quad) into a vertex list.
namespace SpriteBuilder {

// Every live particle as a square facing the camera (axes `right` and `up`), uv over [0, 1]².
void AddParticles(std::vector<SpriteVertex>& out, const ParticleEffect& effect, Vec3 right, Vec3 up);

// The trail's points as a ribbon turned towards the camera; widths and colors run from the newest
// point (u = 0) to the oldest (u = 1) by age. Points older than the trail's time are left out.
void AddTrail(std::vector<SpriteVertex>& out, const TrailRenderer& trail, Vec3 cameraPosition, double now);

// A line of glyph quads in pixels (y up) mapped through `placement` (pixels to the output space).
void AddText(std::vector<SpriteVertex>& out, const std::vector<Font::Quad>& quads, const glm::mat4& placement,
             Vec4 color);

// A flat ellipse lying in the x-z plane (the soft shadow under an object), uv over [0, 1]².
void AddBlob(std::vector<SpriteVertex>& out, Vec3 center, Vec2 radii, Vec4 color);

}  // namespace SpriteBuilder

}  // namespace engine
