#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A burst or stream of small camera-facing particles, simulated on the CPU on game time. Content
// fields (defaults in brackets): _burst (particles emitted at Play [20]), _rate (per second while
// playing [0]), _duration (seconds of emission [1]), _loop [false], _lifetime (seconds [1]),
// _speed (m/s [2]), _spread (degrees around the emitter's up axis; 180 is every direction [30]),
// _gravity (m/s² downward [0]), _startSize / _endSize (m [0.2 / 0]), _startColor / _endColor
// (RGBA [white / transparent white]), _playOnEnable [true], _seed (of the effect's own
// generator [1]), _maxParticles [200].
//
// Particles live in world space: moving the emitter does not drag the ones already out. The effect
// draws from its own generator (PCG32 seeded from _seed at the first emission, then running on),
// never from the global one, so that showing effects does not change a run's random draws. With
// _loop, emission restarts every _duration seconds, burst included.
class ParticleEffect : public Component {
  public:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age;
        float lifetime;
        // Interpolated by age between the start and end values.
        float size;
        Vec4 color;
    };

    static void Describe(TypeBuilder<ParticleEffect>& t);

    // Restarts emission (and the burst) from now; particles already out go on.
    void Play();
    // Stops emitting; particles already out go on until they expire.
    void Stop();
    // Removes every particle.
    void Clear();
    bool IsEmitting() const { return _emitting; }
    // Emitting or with particles alive.
    bool IsAlive() const { return _emitting || !_particles.empty(); }
    const std::vector<Particle>& Particles() const { return _particles; }
    // How a particle looks when it is born.
    Vec4 StartColor() const { return _startColor; }
    float StartSize() const { return _startSize; }

  protected:
    void OnEnable() override;
    void OnUpdate() override;

  private:
    void Simulate(float seconds);
    void RunEmission(float seconds);
    void Emit(int count);
    uint32_t NextBits();
    float NextUnit();  // in [0, 1)

    int _burst = 20;
    float _rate = 0.0f;
    float _duration = 1.0f;
    bool _loop = false;
    float _lifetime = 1.0f;
    float _speed = 2.0f;
    float _spread = 30.0f;
    float _gravity = 0.0f;
    float _startSize = 0.2f;
    float _endSize = 0.0f;
    Vec4 _startColor{1.0f};
    Vec4 _endColor{1.0f, 1.0f, 1.0f, 0.0f};
    bool _playOnEnable = true;
    uint64_t _seed = 1;
    int _maxParticles = 200;

    bool _emitting = false;
    float _emitTime = 0.0f;
    float _emitDebt = 0.0f;
    uint64_t _state = 0;
    bool _seeded = false;
    std::vector<Particle> _particles;
};

}  // namespace engine
