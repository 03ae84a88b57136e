/*
 * Simulates particles on the CPU: each update first ages and moves those alive, then emits new
 * ones while emission is on. Play starts emission and fires the burst at once, and RunEmission
 * turns the rate into whole particles and ends or restarts the period. Both go through Emit, which
 * enforces the particle limit and draws directions from the effect's own generator. The sequence
 * of draws depends on _seed and on how many particles have been emitted so far.
 */
#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DrawnPoses.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kIncrement = 1442695040888963407ULL;

}  // namespace

void ParticleEffect::Describe(TypeBuilder<ParticleEffect>& t) {
    t.Field("_burst", &ParticleEffect::_burst);
    t.Field("_rate", &ParticleEffect::_rate);
    t.Field("_duration", &ParticleEffect::_duration);
    t.Field("_loop", &ParticleEffect::_loop);
    t.Field("_lifetime", &ParticleEffect::_lifetime);
    t.Field("_speed", &ParticleEffect::_speed);
    t.Field("_spread", &ParticleEffect::_spread);
    t.Field("_gravity", &ParticleEffect::_gravity);
    t.Field("_startSize", &ParticleEffect::_startSize);
    t.Field("_endSize", &ParticleEffect::_endSize);
    t.Field("_startColor", &ParticleEffect::_startColor);
    t.Field("_endColor", &ParticleEffect::_endColor);
    t.Field("_playOnEnable", &ParticleEffect::_playOnEnable);
    t.Field("_seed", &ParticleEffect::_seed);
    t.Field("_maxParticles", &ParticleEffect::_maxParticles);
}

void ParticleEffect::Play() {
    _emitting = true;
    _emitTime = 0.0f;
    _emitDebt = 0.0f;
    Emit(_burst);
}

void ParticleEffect::Stop() {
    _emitting = false;
}

void ParticleEffect::Clear() {
    _particles.clear();
}

void ParticleEffect::OnEnable() {
    if (_playOnEnable)
        Play();
}

void ParticleEffect::OnUpdate() {
    const auto seconds = static_cast<float>(GetWorld().GetTime().DeltaTime());
    // Runs before emission, so particles emitted below are not aged by a frame they did not live
    // through.
    Simulate(seconds);
    if (_emitting)
        RunEmission(seconds);
}

void ParticleEffect::Simulate(float seconds) {
    for (Particle& p : _particles) {
        p.age += seconds;
        // Velocity changes before position, so a step already moves with the new speed; swapping
        // the two lines would alter every path.
        p.velocity.y -= _gravity * seconds;
        p.position += p.velocity * seconds;
        // A lifetime of 0 counts as fully aged, which avoids dividing by zero.
        const float t = p.lifetime > 0.0f ? std::min(p.age / p.lifetime, 1.0f) : 1.0f;
        p.size = glm::mix(_startSize, _endSize, t);
        p.color = glm::mix(_startColor, _endColor, t);
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleEffect::RunEmission(float seconds) {
    _emitTime += seconds;
    // Never more owed than could be shown, so that a huge rate stays a finite count.
    const float most = static_cast<float>(std::max(_maxParticles, 0)) + 1.0f;
    // Fractions carry over between frames: at 10 per second and frames of 0.25 s, the first owes
    // 2.5, emits 2 and keeps 0.5, and the next reaches 3 and emits 3.
    _emitDebt = std::min(_emitDebt + std::max(_rate, 0.0f) * seconds, most);
    const float whole = std::floor(_emitDebt);
    _emitDebt -= whole;
    Emit(static_cast<int>(whole));
    if (_emitTime < _duration)
        return;
    // A looping effect needs a positive duration, since fmod by zero gives NaN; without one,
    // emission ends here.
    if (_loop && _duration > 0.0f) {
        // The overshoot is kept so that periods do not drift: 1.25 s into a 1 s period becomes
        // 0.25 s. A frame spanning several periods still fires one burst.
        _emitTime = std::fmod(_emitTime, _duration);
        Emit(_burst);
    } else {
        _emitting = false;
    }
}

void ParticleEffect::Emit(int count) {
    if (!_seeded) {
        // The usual PCG32 seeding: step from zero, add the seed, step again. Changing the order
        // would change every effect's sequence.
        _state = 0;
        NextBits();
        _state += _seed;
        NextBits();
        _seeded = true;
    }
    // With a limit of 200 and 190 alive, a burst of 20 emits 10; the rest are dropped, not owed.
    const int room = std::max(_maxParticles, 0) - static_cast<int>(_particles.size());
    count = std::min(count, room);
    if (count <= 0)
        return;
    // Born where the emitter is shown, so that they leave a body shown between its steps from the
    // body itself.
    const DrawnPoses& drawn = GetWorld().Service<DrawnPoses>();
    const Vec3 origin = drawn.Position(GetTransform());
    const Quat rotation = drawn.Rotation(GetTransform());
    // A lifetime that is not a positive number ends the particle on its first update.
    const float lifetime = std::isfinite(_lifetime) ? std::max(_lifetime, 0.0f) : 0.0f;
    const float cosSpread = std::cos(std::clamp(_spread, 0.0f, 180.0f) * kPi / 180.0f);
    for (int i = 0; i < count; ++i) {
        // Uniform over the cap of directions within _spread of the up axis.
        const float cosTheta = 1.0f - NextUnit() * (1.0f - cosSpread);
        // Rounding could push the difference slightly below zero, and its root would be NaN.
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = 2.0f * kPi * NextUnit();
        const Vec3 direction = rotation * Vec3(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
        _particles.push_back(Particle{origin, direction * _speed, 0.0f, lifetime, _startSize, _startColor});
    }
}

uint32_t ParticleEffect::NextBits() {
    const uint64_t old = _state;
    _state = old * kMultiplier + kIncrement;
    const auto shifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotate = static_cast<uint32_t>(old >> 59u);
    // When rotate is 0 the mask turns a shift by 32, which is undefined, into a shift by 0.
    return (shifted >> rotate) | (shifted << ((32u - rotate) & 31u));
}

// The top 24 bits fit a float exactly, so the largest result is 16777215/16777216 and 1 is never
// reached.
float ParticleEffect::NextUnit() {
    return static_cast<float>(NextBits() >> 8) * (1.0f / 16777216.0f);
}

}  // namespace engine
