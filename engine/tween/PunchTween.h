#pragma once

#include <functional>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

// A punch: the value swings out by the punch, back past its start, and out
// again, each swing weaker, and ends where it started. The number of swings is
// vibrato per second of duration (at least two); elasticity (0 to 1) is how far
// the back swings go compared to the out swings. The swings get longer towards
// the end; each is eased with the tween's ease.
class PunchTween : public Tween {
public:
    PunchTween(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, Vector3 punch,
               float duration, int vibrato, float elasticity, std::function<bool()> alive = {});

    // The offsets from the start that the swings reach, and how long each swing takes.
    const std::vector<Vector3>& Offsets() const { return _offsets; }
    const std::vector<float>& SwingDurations() const { return _durations; }

protected:
    // Swings given as they are: the offsets they reach and how long each takes.
    PunchTween(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
               std::vector<Vector3> offsets, std::vector<float> durations, float duration,
               std::function<bool()> alive);

    // The share of the duration of each of `swings` swings: longer towards the end.
    static std::vector<float> SwingShares(int swings, float duration);

    void Render(float loopTime, bool withCallbacks) override;
    bool TargetAlive() const override { return !_alive || _alive(); }

private:
    std::function<Vector3()> _get;
    std::function<void(const Vector3&)> _set;
    std::function<bool()> _alive;
    std::vector<Vector3> _offsets;
    std::vector<float> _durations;
    Vector3 _start;
    bool _started = false;
};

}  // namespace engine::tween
