#pragma once

namespace engine {

// A damping time is the number of seconds in which a camera closes 99% of a sudden gap between where
// it is and where it should be. DampingShare gives the share of the gap closed in one frame of
// deltaTime seconds: always 1 for a damping of 0 (rigid), 0 for a frame that takes no time otherwise.
// The same share is closed per second whatever the frame rate.
float DampingShare(float dampingSeconds, double deltaTime);

}  // namespace engine
