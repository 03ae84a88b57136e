#pragma once

#include "engine/assets/TypeBuilder.h"

namespace engine {

// How a navigation mesh is made from its geometry: the size of the agents it is for and the voxel
// grid it is sampled on. Metres and degrees.
struct NavMeshBuildSettings {
    float agentRadius = 0.25f;   // walkable ground keeps this far from walls and edges
    float agentHeight = 0.5f;    // the clearance an agent needs above the ground
    float agentMaxClimb = 0.2f;  // the highest step it walks up
    float agentMaxSlope = 45.0f;
    float cellSize = 0.2f;  // across the ground; smaller is finer and slower to build
    float cellHeight = 0.1f;

    static void Describe(TypeBuilder<NavMeshBuildSettings>& t) {
        t.Field("agentRadius", &NavMeshBuildSettings::agentRadius);
        t.Field("agentHeight", &NavMeshBuildSettings::agentHeight);
        t.Field("agentMaxClimb", &NavMeshBuildSettings::agentMaxClimb);
        t.Field("agentMaxSlope", &NavMeshBuildSettings::agentMaxSlope);
        t.Field("cellSize", &NavMeshBuildSettings::cellSize);
        t.Field("cellHeight", &NavMeshBuildSettings::cellHeight);
    }
};

}  // namespace engine
