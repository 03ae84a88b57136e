#pragma once

#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Records where its object has been and is drawn as a camera-facing ribbon through those points,
// fading from the newest to the oldest. Content fields (defaults in brackets): _time (seconds a
// point lives [0.5]), _minVertexDistance (m moved before a new point [0.05]), _startWidth /
// _endWidth (m, newest / oldest [0.2 / 0]), _startColor / _endColor (RGBA [white / transparent
// white]), _emitting [true].
//
// Points are recorded on game time at the end of every frame while live and emitting, where the
// object is shown that frame (see DrawnPoses); a trail that stops being live keeps its points (they
// expire once it is live again). Clear removes them all, so that no streak is drawn from where the
// object was before.
class TrailRenderer : public Component {
  public:
    struct Point {
        Vec3 position;
        double time;  // game time it was recorded at
    };

    static void Describe(TypeBuilder<TrailRenderer>& t);

    void Clear();
    bool Emitting() const { return _emitting; }
    void SetEmitting(bool emitting) { _emitting = emitting; }
    // Oldest first; the last is where the object was shown at the end of the last frame.
    const std::vector<Point>& Points() const { return _points; }

    float Time() const { return _time; }
    float StartWidth() const { return _startWidth; }
    float EndWidth() const { return _endWidth; }
    Vec4 StartColor() const { return _startColor; }
    Vec4 EndColor() const { return _endColor; }

  protected:
    void OnLateUpdate() override;

  private:
    float _time = 0.5f;
    float _minVertexDistance = 0.05f;
    float _startWidth = 0.2f;
    float _endWidth = 0.0f;
    Vec4 _startColor{1.0f};
    Vec4 _endColor{1.0f, 1.0f, 1.0f, 0.0f};
    bool _emitting = true;

    std::vector<Point> _points;
};

}  // namespace engine
