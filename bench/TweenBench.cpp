#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace {

// One frame of 1,000 running tweens: 500 float value tweens and 500 Vec3 world-position tweens on
// transforms, looping back and forth so that none ends while it is measured. The world holds nothing
// else, so the frame is the tween pass.
void TweenUpdate1000(benchmark::State& state) {
    engine::World world;
    auto& tweens = world.Service<engine::TweenManager>();
    std::vector<float> values(500, 0.0f);
    for (size_t i = 0; i < values.size(); ++i) {
        float* v = &values[i];
        tweens.To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.0f + static_cast<float>(i), 2.0)
            .SetEase(engine::Ease::InOutQuad)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (int i = 0; i < 500; ++i) {
        auto& object = world.CreateObject("mover");
        tweens.Move(object.GetTransform(), engine::Vec3(static_cast<float>(i), 1.0f, 2.0f), 3.0)
            .SetEase(engine::Ease::OutBack)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    world.Step(1.0 / 60);  // tweens begin in the frame after they were made
    for (auto _ : state)
        world.Step(1.0 / 60);
    benchmark::DoNotOptimize(values[499]);
    state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(TweenUpdate1000)->Unit(benchmark::kMicrosecond);

}  // namespace
