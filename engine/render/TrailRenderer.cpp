#include "engine/render/TrailRenderer.h"

#include "engine/core/DrawnPoses.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

void TrailRenderer::Describe(TypeBuilder<TrailRenderer>& t) {
    t.Field("_time", &TrailRenderer::_time);
    t.Field("_minVertexDistance", &TrailRenderer::_minVertexDistance);
    t.Field("_startWidth", &TrailRenderer::_startWidth);
    t.Field("_endWidth", &TrailRenderer::_endWidth);
    t.Field("_startColor", &TrailRenderer::_startColor);
    t.Field("_endColor", &TrailRenderer::_endColor);
    t.Field("_emitting", &TrailRenderer::_emitting);
}

void TrailRenderer::Clear() {
    _points.clear();
}

void TrailRenderer::OnLateUpdate() {
    const double now = GetWorld().GetTime().GameTime();
    size_t expired = 0;
    while (expired < _points.size() && now - _points[expired].time > _time)
        ++expired;
    _points.erase(_points.begin(), _points.begin() + static_cast<std::ptrdiff_t>(expired));
    if (!_emitting)
        return;

    // Where the object is shown, so that the ribbon ends at a body shown between its steps.
    const Vec3 position = GetWorld().Service<DrawnPoses>().Position(GetTransform());
    if (_points.empty()) {
        _points.push_back(Point{position, now});
        return;
    }
    // A point stays where it was recorded once it lies _minVertexDistance or more from the one
    // before it (the first point always stays). Until then it is the head and follows the object,
    // so that points are spaced by at least that distance and the newest is where the object is.
    const size_t count = _points.size();
    if (count >= 2 &&
        glm::distance(_points[count - 2].position, _points.back().position) < _minVertexDistance) {
        _points.back() = Point{position, now};
        return;
    }
    if (_points.back().position == position)
        _points.back().time = now;
    else
        _points.push_back(Point{position, now});
}

}  // namespace engine
