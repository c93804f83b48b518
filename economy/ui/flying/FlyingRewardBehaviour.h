#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "util/tween/TweenHelper.h"

namespace Dozered::Economy::UI::Flying {

class FlyingRewardTarget;

// Moves one flying object along a path to its target: by default along the
// template path (PathCurve gives the height reached at each share of the
// sideways way), or a randomised curve through a pushed-aside middle point.
class FlyingRewardBehaviour : public engine::Component {
public:
    enum class PathKind { Linear, CatmullRom, CubicBezier };
    static constexpr int CurveSubdivisionsAmount = 10;
    using Curve = std::function<float(float)>;

    float RewardMoveDuration = 0.5f;
    engine::tween::Ease MovementEase = engine::tween::Ease::Linear;
    // How the flight runs through its path's points.
    PathKind PathType = PathKind::CatmullRom;
    bool RandomizePath = false;
    float Variation = 0.05f;
    Curve PathCurve = [](float t) { return t; };
    engine::tween::Ease ScaleEase = engine::tween::Ease::Linear;

    // The template points: (i / 10, PathCurve(i / 10), 0) for i = 0 .. 10.
    void InitPath();
    std::vector<engine::Vector3> ConstructPath(const FlyingRewardTarget& target) const;
    std::vector<engine::Vector3> ConstructPath(engine::Vector3 targetPosition) const;
    std::vector<engine::Vector3> ConstructPath(engine::Vector3 startPosition, engine::Vector3 targetPosition) const;
    // The flight to the target, telling it when the object arrives; none without a target.
    Utils::TweenHelper::SequencePtr GetFlyingAnimation(FlyingRewardTarget* target);
    Utils::TweenHelper::SequencePtr GetFlyingAnimation(engine::Transform* target);
    Utils::TweenHelper::SequencePtr CreateFlyingSequence(const std::vector<engine::Vector3>& path);
    // Takes the other's flight settings (not its path kind; the template points stay).
    void ImportSettings(const FlyingRewardBehaviour& other);

    const std::array<engine::Vector3, CurveSubdivisionsAmount + 1>& MovementPath() const { return _movementPath; }

protected:
    void Awake() override { InitPath(); }
    void OnDestroy() override;

private:
    std::array<engine::Vector3, CurveSubdivisionsAmount + 1> _movementPath{};
    Utils::TweenHelper::SequencePtr _flyingSeq;
};

}  // namespace Dozered::Economy::UI::Flying
