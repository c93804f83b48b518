#pragma once

#include <functional>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

// How a path runs through its points: straight from one to the next; along a
// Catmull-Rom curve through every one of them; or along cubic Bézier segments,
// each taking the next three points as its two control points and its end (a
// last one or two points make a straight or a quadratic segment).
enum class PathType { Linear, CatmullRom, CubicBezier };

// Moves a point along the path from where it stands when the tween first runs
// through the waypoints, in all three axes, at an even speed along the path
// (measured with `resolution` samples per segment). It ends exactly on the
// last waypoint.
class PathTween : public Tween {
public:
    PathTween(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
              std::vector<Vector3> waypoints, float duration, int resolution = 10, std::function<bool()> alive = {},
              PathType type = PathType::CatmullRom);

    PathType Type() const { return _type; }
    // Where the path is at t (0..1) of the segment, once the tween has run.
    Vector3 OnSegment(size_t segment, float t) const;
    size_t SegmentCount() const;

    // The curve's points including the start, once it has run.
    const std::vector<Vector3>& Points() const { return _points; }
    // Called with a point's index (0 the start, 1 the first waypoint ...)
    // each time the move reaches it, in order, once a loop.
    PathTween& OnWaypointChange(std::function<void(int)> callback) {
        _onWaypoint = std::move(callback);
        return *this;
    }

protected:
    void Render(float loopTime, bool withCallbacks) override;
    void Rewind() override { _nextWaypoint = 0; }
    bool TargetAlive() const override { return !_alive || _alive(); }

private:
    void Build();
    // Tells the callback of every point passed up to this length of the path.
    void ReachWaypoints(float length, bool withCallbacks);

    std::function<Vector3()> _get;
    std::function<void(const Vector3&)> _set;
    std::function<bool()> _alive;
    std::vector<Vector3> _waypoints;
    int _resolution;
    PathType _type;
    std::vector<Vector3> _points;
    std::vector<float> _lengths;  // cumulative length at every sample
    std::vector<float> _waypointLengths;  // path length at every point
    std::function<void(int)> _onWaypoint;
    int _nextWaypoint = 0;
    bool _started = false;
};

}  // namespace engine::tween
