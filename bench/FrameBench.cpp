/*
 * Times one world step of a sixtieth of a second, in an empty world and in one with a thousand
 * moving objects; the difference is what the objects cost.
 */
#include <benchmark/benchmark.h>

#include "engine/core/World.h"

namespace {

// The cheapest realistic per-frame behaviour: reads the clock and moves its object.
class Spinner : public engine::Component {
  protected:
    void OnUpdate() override {
        auto& t = GetTransform();
        t.SetLocalPosition(t.LocalPosition() +
                           engine::Vec3(0, static_cast<float>(GetWorld().GetTime().DeltaTime()), 0));
    }
};

void EmptySceneFrame(benchmark::State& state) {
    engine::World world;
    for (auto _ : state)
        world.Step(1.0 / 60);
}
BENCHMARK(EmptySceneFrame);

void FrameWithUpdatingObjects(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < state.range(0); ++i)
        world.CreateObject("o").AddComponent<Spinner>();
    // Steps once before the timed loop, so that whatever the new components do only in their first
    // frame is not measured.
    world.Step(1.0 / 60);
    for (auto _ : state)
        world.Step(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameWithUpdatingObjects)->Arg(1000);

}  // namespace
