#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "kitchen/view/anim/PouringAnimations.h"

namespace Dozered::Kitchen::View {

// One scripted part of a cup's animation.
class BaseAnimationState {
public:
    virtual ~BaseAnimationState() = default;
    // Ends when the state is done.
    virtual engine::Task<void> Play(engine::CancellationToken token) = 0;
    virtual void StopAnimation() = 0;
    virtual void SetPause(bool isPaused) = 0;
    // Seconds still expected at speed 1.
    virtual float GetAnimationExpectedTime() = 0;
    virtual void SetTimeScale(float timeScale) = 0;
};

// A cup's states played one after the other.
class CupAnimationStateSequence : public BaseAnimationState {
public:
    CupAnimationStateSequence(std::vector<std::shared_ptr<BaseAnimationState>> states, int cupIndex,
                              std::function<void()> prepareCup);

    const int CupIndex;

    void Prepare();
    // From the current state on; a cancelled state ends the sequence.
    engine::Task<void> Play(engine::CancellationToken token) override;
    void StopAnimation() override;
    void SetPause(bool isPaused) override;
    float GetAnimationExpectedTime() override;
    void SetTimeScale(float timeScale) override;
    int CurrentStateIndex() const { return _currentStateIndex; }

private:
    std::vector<std::shared_ptr<BaseAnimationState>> _states;
    std::function<void()> _prepareCup;
    int _currentStateIndex = 0;
};

// An animation that starts after a delay of scaled time. Its Play ends at
// once: the sequence goes on while it waits in the background.
class DelayedAnimationState : public BaseAnimationState {
public:
    DelayedAnimationState(engine::Handle<SkeletalAnimationWrapper> animation, std::string animationName, float initialDelay);

    engine::Task<void> Play(engine::CancellationToken token) override;
    void StopAnimation() override;
    void SetPause(bool isPaused) override;
    float GetAnimationExpectedTime() override { return 0; }
    void SetTimeScale(float timeScale) override;
    bool IsPlaying() const { return _isPlaying; }
    float RemainingDelay() const { return _remainingDelay; }

private:
    engine::Task<void> RunDelayed(engine::CancellationToken token);

    engine::Handle<SkeletalAnimationWrapper> _animationWrapper;
    std::string _animationName;
    float _initialDelay;
    float _remainingDelay = 0;
    float _timeScale = 1;
    bool _isPlaying = false;
    bool _isPaused = false;
    std::optional<engine::Task<void>> _delayed;
};

// A cup's and a teapot's animations together, done when the longer one is.
class PouringAnimationState : public BaseAnimationState {
public:
    PouringAnimationState(engine::Handle<SkeletalAnimationWrapper> cup, std::string cupAnimation,
                          engine::Handle<SkeletalAnimationWrapper> teapot, std::string teapotAnimation);

    engine::Task<void> Play(engine::CancellationToken token) override;
    void StopAnimation() override;
    void SetPause(bool isPaused) override;
    float GetAnimationExpectedTime() override;
    void SetTimeScale(float timeScale) override;

private:
    engine::Handle<SkeletalAnimationWrapper> _cup, _teapot;
    std::string _cupAnimation, _teapotAnimation;
    engine::Handle<SkeletalAnimationWrapper> _primaryAnimation;
    float _maxAnimationDuration = 0;
    bool _isPlaying = false;
};

// Makes the per-cup sequences of a machine for an art level.
class CupAnimationSequenceBuilder : public engine::Component {
public:
    virtual std::vector<std::shared_ptr<CupAnimationStateSequence>> GetAnimationSequences(int animationLevel) = 0;
};

// The coconut machine: a knife and a basket rise and fall while the coconut works.
class CoconutCupAnimationSequenceBuilder : public CupAnimationSequenceBuilder {
public:
    struct CoconutAnimationData {
        std::string WorkAnimationName;
        std::string EmptyAnimationName;
        engine::Handle<SkeletalAnimationWrapper> AnimationWrapper;
    };
    struct BasketAnimationData {
        engine::Handle<SkeletalAnimationWrapper> BasketWrapper;
        engine::Handle<SkeletalAnimationWrapper> KnifeWrapper;
        std::string KnifeAndBasketUpAnimation;
        std::string KnifeAndBasketDownAnimation;
        float KnifeAndBasketUpDelay = 0.4f;
        float KnifeAndBasketDownDelay = 2.9f;
    };

    std::vector<CoconutAnimationData> Coconuts;
    std::vector<BasketAnimationData> Baskets;

    std::vector<std::shared_ptr<CupAnimationStateSequence>> GetAnimationSequences(int animationLevel) override;
};

// Queued cups play their own state sequences one after the other; with
// adaptive speed the sequences are sped up or slowed down so that the queue
// is done when the cups' dozered times run out.
class SequenceBasedPouringAnimationBehaviour : public BasePouringAnimationBehaviour {
public:
    engine::Handle<::Dozered::Kitchen::View::CupAnimationSequenceBuilder> CupAnimationSequenceBuilder;
    Models::UpgradeModel AnimationUpgrade;
    bool AdaptiveAnimationSpeed = false;

    std::string UpgradeName() const override { return AnimationUpgrade.ToString(); }
    void Init(float pouringDuration) override;
    void AddCupToFill(int cupIndex) override;
    void StopPouring() override;
    void SetPause(bool isPaused) override;

    const std::deque<int>& PendingCups() const { return _pendingCups; }
    const std::vector<float>& CupPouringTimers() const { return _cupPouringTimers; }
    const std::vector<std::shared_ptr<CupAnimationStateSequence>>& Sequences() const { return _cupAnimationSequences; }
    // The speed the sequences were last given.
    float TimeScale() const { return _timeScale; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void RecalculateTimescale();
    engine::Task<void> RunAnimation();
    void ClearQueue();

    std::deque<int> _pendingCups;
    std::vector<float> _cupPouringTimers;
    std::vector<std::shared_ptr<CupAnimationStateSequence>> _cupAnimationSequences;
    float _pouringDuration = 0;
    float _timeScale = 1;
    bool _isAnimationPaused = false;
    std::shared_ptr<engine::CancellationTokenSource> _animationCancellationToken;
    // Declared last: the run goes before the sequences it plays.
    std::optional<engine::Task<void>> _run;
};

}  // namespace Dozered::Kitchen::View
