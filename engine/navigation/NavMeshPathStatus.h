#pragma once

namespace engine {

// How far an agent's path goes: to the destination (Valid), only to the point of the mesh nearest to
// it (Partial: the destination is off the mesh or cut off from the agent), or nowhere (Invalid: no
// mesh, no mesh near the destination, or no path asked for).
enum class NavMeshPathStatus { Valid = 0, Partial = 1, Invalid = 2 };

}  // namespace engine
