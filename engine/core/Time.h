#pragma once

#include <cstdint>

namespace engine {

// The world's clock. Game time is scaled by the time scale; real time is not. During a physics step
// DeltaTime() is the fixed step.
class Time {
  public:
    double DeltaTime() const { return _inPhysicsStep ? _fixedDeltaTime : _deltaTime; }
    double UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    double GameTime() const { return _gameTime; }
    double RealTime() const { return _realTime; }
    uint64_t FrameCount() const { return _frameCount; }

    double TimeScale() const { return _timeScale; }
    // Negative scales are refused (clamped to 0): game time never runs backwards.
    void SetTimeScale(double scale) { _timeScale = scale > 0.0 ? scale : 0.0; }

    double FixedDeltaTime() const { return _fixedDeltaTime; }
    void SetFixedDeltaTime(double seconds) {
        if (seconds > 0.0)
            _fixedDeltaTime = seconds;
    }
    bool InPhysicsStep() const { return _inPhysicsStep; }
    // How far game time has run into the next fixed step, from 0 (a step just ran) towards 1; the
    // same for the whole frame, from the frame's fixed steps on.
    double FixedStepFraction() const { return _fixedStepFraction; }

    // Frames per second the frame loop aims for; 0 or less means as fast as possible.
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

    // A frame longer than this (a stall, a debugger) advances game time by this much only.
    static constexpr double kMaximumDeltaTime = 1.0 / 3.0;
    static constexpr double kDefaultFixedDeltaTime = 1.0 / 50.0;

  private:
    friend class World;
    void BeginFrame(double realSeconds);

    double _deltaTime = 0.0;
    double _unscaledDeltaTime = 0.0;
    double _gameTime = 0.0;
    double _realTime = 0.0;
    uint64_t _frameCount = 0;
    double _timeScale = 1.0;
    double _fixedDeltaTime = kDefaultFixedDeltaTime;
    bool _inPhysicsStep = false;
    double _fixedStepFraction = 0.0;
    int _targetFrameRate = -1;
};

}  // namespace engine
