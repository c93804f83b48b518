/*
 * Turns a start and an end point into a list of path points and plays them as a tween sequence
 * that moves and grows the object. InitPath samples PathCurve into template points, ConstructPath
 * stretches them between the two ends, and CreateFlyingSequence animates the result.
 * GetFlyingAnimation joins these steps for a given target. The object keeps one sequence at a
 * time, so a new flight replaces the previous one.
 */
#include "economy/ui/flying/FlyingRewardBehaviour.h"

#include <algorithm>

#include "economy/ui/flying/FlyingRewardTarget.h"
#include "economy/ui/flying/FlyingRewardsHelper.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Dozered::Economy::UI::Flying {

using Utils::TweenHelper;

namespace {
engine::tween::PathType EnginePathType(FlyingRewardBehaviour::PathKind kind) {
    switch (kind) {
        case FlyingRewardBehaviour::PathKind::Linear: return engine::tween::PathType::Linear;
        case FlyingRewardBehaviour::PathKind::CubicBezier: return engine::tween::PathType::CubicBezier;
        // Leaves the switch for the final return, which also serves any value outside the enum.
        case FlyingRewardBehaviour::PathKind::CatmullRom: break;
    }
    return engine::tween::PathType::CatmullRom;
}
}  // namespace

void FlyingRewardBehaviour::InitPath() {
    // The bound is inclusive: 10 subdivisions need 11 points, which is the array's size. An empty
    // PathCurve gives the straight line, so i = 3 yields (0.3, 0.3, 0).
    for (int i = 0; i <= CurveSubdivisionsAmount; ++i) {
        const float t = static_cast<float>(i) / CurveSubdivisionsAmount;
        _movementPath[static_cast<size_t>(i)] = {t, PathCurve ? PathCurve(t) : t, 0};
    }
}

std::vector<engine::Vector3> FlyingRewardBehaviour::ConstructPath(const FlyingRewardTarget& target) const {
    return ConstructPath(target.RewardTargetPosition());
}

std::vector<engine::Vector3> FlyingRewardBehaviour::ConstructPath(engine::Vector3 targetPosition) const {
    const engine::Vector3 start = Object() ? Object()->GetTransform().Position() : engine::Vector3{};
    return ConstructPath(start, targetPosition);
}

std::vector<engine::Vector3> FlyingRewardBehaviour::ConstructPath(engine::Vector3 start, engine::Vector3 target) const {
    if (RandomizePath) {
        const auto path = FlyingRewardsHelper::GetRandomizedPath(start, target, Variation);
        return {path.begin(), path.end()};
    }
    std::vector<engine::Vector3> path;
    path.reserve(_movementPath.size());
    for (const auto& point : _movementPath) {
        // Shares outside 0 to 1 are cut off, so a curve that overshoots to 1.2 stops at the
        // target's height. From (2, 0) to (6, 10), the point (0.5, 0.25) lands at (4, 2.5). The z
        // of both ends is ignored; FlightDepth sets the depth.
        const float a = std::clamp(point.x, 0.0f, 1.0f);
        const float b = std::clamp(point.y, 0.0f, 1.0f);
        path.push_back({start.x + (target.x - start.x) * a, start.y + (target.y - start.y) * b,
                        point.z + FlyingRewardsHelper::FlightDepth});
    }
    return path;
}

TweenHelper::SequencePtr FlyingRewardBehaviour::GetFlyingAnimation(FlyingRewardTarget* target) {
    if (!target) return nullptr;
    auto sequence = CreateFlyingSequence(ConstructPath(*target));
    const auto handle = target->HandleAs<FlyingRewardTarget>();
    // Appended after the move, so it fires on arrival. The handle covers a target destroyed during
    // the flight.
    sequence->AppendCallback([handle] {
        if (auto* arrived = handle.Get()) arrived->OnFlyingItemAcquired();
    });
    return sequence;
}

TweenHelper::SequencePtr FlyingRewardBehaviour::GetFlyingAnimation(engine::Transform* target) {
    // A bare transform has nothing to notify, so this flight ends without an arrival callback.
    if (!target) return nullptr;
    return CreateFlyingSequence(ConstructPath(target->Position()));
}

TweenHelper::SequencePtr FlyingRewardBehaviour::CreateFlyingSequence(const std::vector<engine::Vector3>& path) {
    _flyingSeq = TweenHelper::ReplaceSequence(this, _flyingSeq, true, false);
    // Without an object the caller still gets a sequence, just one with no steps.
    if (!Object()) return _flyingSeq;
    engine::Transform& transform = Object()->GetTransform();
    const auto self = Object()->GetHandle();
    // Shrinking is a step of the sequence, so the object keeps its size until the sequence plays.
    _flyingSeq->AppendCallback([self] {
        if (auto* object = self.Get()) object->GetTransform().SetLocalScale({0, 0, 0});
    });
    auto move = engine::tween::DOPath(transform, path, RewardMoveDuration, 5, EnginePathType(PathType));
    move->SetEase(MovementEase);
    _flyingSeq->Append(move);
    auto grow = engine::tween::DOScale(transform, 1.0f, RewardMoveDuration);
    grow->SetEase(ScaleEase);
    // Join runs the growth alongside the move; with equal durations the object reaches full scale
    // as it arrives.
    _flyingSeq->Join(grow);
    return _flyingSeq;
}

void FlyingRewardBehaviour::ImportSettings(const FlyingRewardBehaviour& other) {
    RewardMoveDuration = other.RewardMoveDuration;
    MovementEase = other.MovementEase;
    RandomizePath = other.RandomizePath;
    Variation = other.Variation;
    // The copied curve shapes a flight only once InitPath samples it again.
    PathCurve = other.PathCurve;
    ScaleEase = other.ScaleEase;
}

void FlyingRewardBehaviour::OnDestroy() { _flyingSeq = TweenHelper::ResetSequence(_flyingSeq, true, false); }

}  // namespace Dozered::Economy::UI::Flying
