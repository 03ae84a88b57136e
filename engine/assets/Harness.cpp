#include "engine/assets/Harness.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

Harness::Harness(std::filesystem::path contentRoot) : _world(std::make_unique<World>()) {
    _world->Service<AssetCache>().SetContentRoot(std::move(contentRoot));
    // The loaders hook into the frame; made now so that their hooks exist before the first step.
    _world->Service<AssetManager>();
    _world->Service<SceneManager>();
}

Harness::~Harness() = default;

LoadResult<Scene*> Harness::Load(const std::string& key, SceneLoadMode mode) {
    return Scenes().LoadScene(key, mode);
}

void Harness::SetFrameTime(double seconds) {
    if (!(seconds > 0.0)) {
        Log::Warning("Harness: the frame time must be positive; it stays " + std::to_string(_frameTime));
        return;
    }
    _frameTime = seconds;
}

void Harness::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        _world->Step(_frameTime);
}

bool Harness::AdvanceSeconds(double seconds, int maxFrames) {
    Time& time = _world->GetTime();
    const double target = time.GameTime() + seconds;
    // A few ulps of rounding in the last, shortened frame count as arrived.
    const double tolerance = std::abs(target) * 4.0 * std::numeric_limits<double>::epsilon();
    int stalled = 0;
    while (target - time.GameTime() > tolerance) {
        const double scale = time.TimeScale();
        const double remaining = target - time.GameTime();
        // The frame that would overshoot is shortened to land on the target.
        double frame = _frameTime;
        if (scale > 0.0 && remaining / scale < std::min(frame, Time::kMaximumDeltaTime))
            frame = remaining / scale;
        const double before = time.GameTime();
        _world->Step(frame);
        if (time.GameTime() == before && ++stalled >= maxFrames)
            return false;
    }
    return true;
}

bool Harness::RunUntil(const std::function<bool()>& predicate, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate())
            return true;
        _world->Step(_frameTime);
    }
    return predicate();
}

}  // namespace engine
