#pragma once

#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

// Low-poly meshes made in code, centred on the origin unless said otherwise, flat-shaded where
// faces meet at hard edges (every face has its own vertices) and smooth around lathe surfaces.
namespace MeshFactory {

// A box of the given full size.
Mesh Box(Vec3 size);
// A box whose vertical edges are cut at 45 degrees by `bevel` metres: reads as a crafted block.
Mesh BeveledBox(Vec3 size, float bevel);
// An upright cylinder (axis y) of the given radius and full height, with caps.
Mesh Cylinder(float radius, float height, int segments);
// A cone along +y from a base of `radius` at y = -height/2 to a point at +height/2.
Mesh Cone(float radius, float height, int segments);
Mesh Sphere(float radius, int segments);
// A flat rectangle in the x-y plane facing -z (towards the usual camera), full size.
Mesh Quad(Vec2 size);
// A surface of revolution about the y axis. Each profile point is (radius, y), listed from the
// bottom up; a point of radius 0 closes the shape there. `capBottom`/`capTop` add a flat disc at the
// first / last point when its radius is not 0. Smooth normals around, flat along hard profile turns.
Mesh Lathe(const std::vector<Vec2>& profile, int segments, bool capBottom, bool capTop);

}  // namespace MeshFactory

}  // namespace engine
