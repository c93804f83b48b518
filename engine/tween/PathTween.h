#pragma once

#include <functional>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

// Moves a point along a Catmull-Rom curve from where it stands when the tween
// first runs through the waypoints, in all three axes, at an even speed along
// the curve (measured with `resolution` samples per segment). It ends exactly
// on the last waypoint.
class PathTween : public Tween {
public:
    PathTween(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
              std::vector<Vector3> waypoints, float duration, int resolution = 10, std::function<bool()> alive = {});

    // The curve's points including the start, once it has run.
    const std::vector<Vector3>& Points() const { return _points; }

protected:
    void Render(float loopTime, bool withCallbacks) override;
    bool TargetAlive() const override { return !_alive || _alive(); }

private:
    void Build();
    Vector3 OnSegment(size_t segment, float t) const;

    std::function<Vector3()> _get;
    std::function<void(const Vector3&)> _set;
    std::function<bool()> _alive;
    std::vector<Vector3> _waypoints;
    int _resolution;
    std::vector<Vector3> _points;
    std::vector<float> _lengths;  // cumulative length at every sample
    bool _started = false;
};

}  // namespace engine::tween
