/*
 * Times one raise of a game-state channel with ten listeners, each adding the raised value to a
 * counter of its own.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "game/events/GameStateEvent.h"

namespace {

struct Listener {
    int seen = 0;
    void On(Upright::GameState s) { seen += static_cast<int>(s); }
};

void RaiseWithTenListeners(benchmark::State& state) {
    Upright::GameStateEvent channel;
    std::vector<Listener> listeners(10);
    for (auto& l : listeners)
        channel.AddListener(Upright::GameEventListener<Upright::GameState>::Of<&Listener::On>(&l));
    for (auto _ : state)
        channel.RaiseEvent(Upright::GameState::Play);
    // Makes a counter observable, so the compiler must keep the additions.
    benchmark::DoNotOptimize(listeners[9].seen);
}
BENCHMARK(RaiseWithTenListeners);

}  // namespace
