#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "util/tween/TweenHelper.h"

namespace Dozered::Kitchen::Visitor {

class VisitorViewPoolItem;

// Hands out the sorting offsets of figures walking out, so that successive
// leaving figures draw at -100, -99 ... -1 and then -100 again; the visitors
// holder keeps one for all its seats.
class ComeOutLayerOffsets {
public:
    // The offset to use now; the next call gives the one after it.
    int CalculateComeOutLayerOffset() {
        const int offset = _offset;
        _offset = (_offset + 1) % 100;
        return offset;
    }

private:
    int _offset = 0;
};

// Carries a figure along a walk: one sequence moves the carrier across,
// the other bobs the figure up and down in steps.
class BaseVisitorMover : public engine::Component {
public:
    using CompleteAction = std::function<void()>;

    float StepCount = 2;
    float MoveYDistance = 50;
    float Distance = 0;
    engine::tween::Ease WalkEase = engine::tween::Ease::InOutSine;
    Utils::TweenHelper::SequencePtr WalkSequence;
    Utils::TweenHelper::SequencePtr StepSequence;
    ComeOutLayerOffsets* VisitorsHolder = nullptr;

    bool IsPlaying() const { return WalkSequence && WalkSequence->IsPlaying(); }

    void Init(float stepCount, float moveYDistance, float distance, engine::tween::Ease walkEase);
    virtual void Play(engine::Vector3 startLocalPosition, VisitorViewPoolItem& figure, bool isLeft, float duration,
                      CompleteAction completeAction) = 0;
    void SetupTimeScale(float timeScale);
    void Pause();
    void Play();

protected:
    void OnDestroy() override;
    // Puts the carrier at the start with the figure under it, both sequences new.
    void Prepare(engine::Vector3 startLocalPosition, VisitorViewPoolItem& figure);
    // One bob: the figure's local y to `first` and then to `second`.
    void AppendSteps(float duration, float first, float second);
};

class VisitorComeInMover : public BaseVisitorMover {
public:
    void Play(engine::Vector3 startLocalPosition, VisitorViewPoolItem& figure, bool isLeft, float duration,
              CompleteAction completeAction) override;
    using BaseVisitorMover::Play;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<VisitorComeInMover>(); }
};

class VisitorComeOutMover : public BaseVisitorMover {
public:
    static constexpr float StartPause = 1.5f;

    void Play(engine::Vector3 startLocalPosition, VisitorViewPoolItem& figure, bool isLeft, float duration,
              CompleteAction completeAction) override;
    using BaseVisitorMover::Play;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<VisitorComeOutMover>(); }
};

}  // namespace Dozered::Kitchen::Visitor
