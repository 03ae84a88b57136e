#pragma once

namespace engine {

// How a rotation tween gets from its start angles to its target angles.
enum class RotateMode {
    // The shortest turn between the two orientations; never more than 180 degrees about any axis.
    Shortest,
    // Each Euler angle runs from its start reading (in [0, 360)) to the target exactly as written,
    // however far that is: from z 10 to z -360 turns by -370 degrees.
    Beyond360,
};

}  // namespace engine
