/*
 * Moves a value along a path at an even speed by way of a table of cumulative lengths. The first
 * Render on a live target reads the start from the getter and has Build sample every segment. Each
 * later frame turns the eased time into a length, looks up the sample before it and asks OnSegment
 * for the position. ReachWaypoints then reports the points passed, and Rewind lets the next loop
 * report them again.
 */
#include "engine/tween/PathTween.h"

#include <algorithm>
#include <cmath>

namespace engine::tween {
namespace {

float Distance(Vector3 a, Vector3 b) {
    const Vector3 d = b - a;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

}  // namespace

// The resolution is raised to at least 1 because Build and Render divide by it. The getter is not
// called here, so the path starts wherever the value stands at the first Render.
PathTween::PathTween(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                     std::vector<Vector3> waypoints, float duration, int resolution, std::function<bool()> alive,
                     PathType type)
    : Tween(duration),
      _get(std::move(getter)),
      _set(std::move(setter)),
      _alive(std::move(alive)),
      _waypoints(std::move(waypoints)),
      _resolution(std::max(1, resolution)),
      _type(type) {}

size_t PathTween::SegmentCount() const {
    if (_points.size() < 2) return 0;
    const size_t spans = _points.size() - 1;
    // Rounds up, so leftover points get a segment of their own: 7 spans make 3 segments, the last
    // with a single span. Before Build has run the count is 0.
    return _type == PathType::CubicBezier ? (spans + 2) / 3 : spans;
}

// Every segment adds exactly _resolution lengths after the leading 0, which is what lets Render
// get the segment from a sample's index. Three waypoints on a Catmull-Rom path at resolution 10
// give 31 lengths.
void PathTween::Build() {
    _points.clear();
    _points.push_back(_get());
    _points.insert(_points.end(), _waypoints.begin(), _waypoints.end());
    _lengths.assign(1, 0.0f);
    _waypointLengths.assign(1, 0.0f);
    Vector3 previous = _points.front();
    for (size_t segment = 0; segment < SegmentCount(); ++segment) {
        for (int i = 1; i <= _resolution; ++i) {
            const Vector3 point = OnSegment(segment, static_cast<float>(i) / static_cast<float>(_resolution));
            _lengths.push_back(_lengths.back() + Distance(previous, point));
            previous = point;
        }
        _waypointLengths.push_back(_lengths.back());
    }
}

void PathTween::ReachWaypoints(float length, bool withCallbacks) {
    while (_nextWaypoint < static_cast<int>(_waypointLengths.size()) && _waypointLengths[_nextWaypoint] <= length) {
        // The index moves on before the callback runs and also when callbacks are off, so a point
        // passed silently is not reported later in the same loop.
        const int reached = _nextWaypoint++;
        if (withCallbacks && _onWaypoint) _onWaypoint(reached);
    }
}

// The segment must be below SegmentCount(), as the points are indexed unchecked.
Vector3 PathTween::OnSegment(size_t segment, float t) const {
    if (_type == PathType::Linear) return _points[segment] + (_points[segment + 1] - _points[segment]) * t;
    if (_type == PathType::CubicBezier) {
        const size_t first = segment * 3;
        // With five points, segment 1 starts at point 3 and is cut off at point 4, so it is drawn
        // as a straight line.
        const size_t last = std::min(first + 3, _points.size() - 1);
        const float u = 1 - t;
        const Vector3 p0 = _points[first];
        if (last - first == 1) return p0 + (_points[last] - p0) * t;
        if (last - first == 2) return p0 * (u * u) + _points[first + 1] * (2 * u * t) + _points[last] * (t * t);
        return p0 * (u * u * u) + _points[first + 1] * (3 * u * u * t) + _points[first + 2] * (3 * u * t * t) +
               _points[last] * (t * t * t);
    }
    // Catmull-Rom: the ends are continued by mirroring their neighbours.
    const Vector3 p1 = _points[segment];
    const Vector3 p2 = _points[segment + 1];
    // With only two points, both mirrored ends cancel the curved terms and the path is an even
    // straight line.
    const Vector3 p0 = segment > 0 ? _points[segment - 1] : p1 * 2.0f - p2;
    const Vector3 p3 = segment + 2 < _points.size() ? _points[segment + 2] : p2 * 2.0f - p1;
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

void PathTween::Render(float loopTime, bool withCallbacks) {
    if (!TargetAlive()) return;
    if (!_started) {
        Build();
        _started = true;
    }
    // A zero duration ends here too once loopTime is 0 or more, which keeps the division below
    // from dividing by zero.
    if (_points.size() < 2 || loopTime >= Duration()) {
        _set(_points.back());
        ReachWaypoints(_lengths.back(), withCallbacks);
        return;
    }
    const float wanted = Evaluate(GetEase(), loopTime / Duration()) * _lengths.back();
    const auto after = std::upper_bound(_lengths.begin(), _lengths.end(), wanted);
    // An ease that overshoots 1 asks for more than the whole length; the value then waits on the
    // last point.
    if (after == _lengths.end()) {
        _set(_points.back());
        ReachWaypoints(_lengths.back(), withCallbacks);
        return;
    }
    const size_t sample = static_cast<size_t>(after - _lengths.begin()) - 1;
    const float span = _lengths[sample + 1] - _lengths[sample];
    const float within = span > 0 ? (wanted - _lengths[sample]) / span : 0;
    // At resolution 10, sample 23 with within = 0.5 lies in segment 2 at (3 + 0.5) / 10 = 0.35.
    const float along = (static_cast<float>(sample % _resolution) + within) / static_cast<float>(_resolution);
    _set(OnSegment(sample / _resolution, along));
    ReachWaypoints(wanted, withCallbacks);
}

}  // namespace engine::tween
