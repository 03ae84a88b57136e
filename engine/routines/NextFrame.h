#pragma once

namespace engine {

// `co_await NextFrame{}` inside a Routine: resumes in the next frame, whatever the time scale.
struct NextFrame {};

}  // namespace engine
