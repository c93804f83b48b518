#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "foundation/events/EventBus.h"
#include "kitchen/play/models/FoodModel.h"
#include "kitchen/view/anim/DozeredAnimations.h"
#include "ui/orderers/GraphicsOrderer.h"

namespace Dozered::Kitchen::View {

enum class PouringAnimationType { TeapotUp = 0, MoveToNextCup = 1, PourDrink = 2, TeapotDown = 3 };

struct PouringAnimationStepInfo {
    PouringAnimationType Type = PouringAnimationType::TeapotUp;
    int CupIndex = 0;
};

// How a drink machine animates the pours into its row of cups. The machine
// view queues each cup whose place starts dozered.
class BasePouringAnimationBehaviour : public engine::Component {
public:
    // The upgrade whose current level picks the art.
    virtual std::string UpgradeName() const = 0;
    // pouringDuration: one cup's dozered time in seconds.
    virtual void Init(float pouringDuration) = 0;
    virtual void AddCupToFill(int cupIndex) = 0;
    virtual void StopPouring() = 0;
    virtual void SetPause(bool isPaused) = 0;
};

// A drink machine: its dozered places are its cups, in order; each place
// that starts dozered queues its cup with the pouring behaviour. Under
// KitchenKnight the behaviour is stopped and queues nothing more.
class ComplexDrinkPouringAnimation : public DozeredAnimation {
public:
    engine::Handle<BasePouringAnimationBehaviour> Behaviour;

    void Init(KitchenStarterBase& starter) override;

protected:
    void OnStartDozered(BaseDozeredPlace* place) override;
    void OnStopDozered(BaseDozeredPlace* place) override;
    void OnBoosterActivate(const Events::BoosterInstantDozered& booster) override;
    void SetPause(bool isPaused) override;
};

// One cup of a drink machine: its fill animation starts a share of the pour
// after the pour begins and lasts a share of it.
class ComplexDrinkCupAnimation : public engine::Component {
public:
    engine::Handle<SkeletalAnimationWrapper> Animation;

    // The end time of the cup skeleton's current animation on track 0.
    float AnimationLength();
    void Init(float startTime, float endTime, float expectedTime);
    void SetTimescale(float timescale);
    void StartPlaying();
    void Play();
    void Reset();
    void SetPause(bool isPaused);

    float DelayBeforePouring() const { return _delayBeforePouring; }
    float TimeLeft() const { return _timeLeft; }
    void SetTimeLeft(float seconds) { _timeLeft = seconds; }
    bool IsPlaying() const { return _isPlaying; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    float _delayBeforePouring = 0;
    float _localTimescale = 1;
    float _timeScaleMultiplier = 1;
    bool _isPaused = false;
    bool _isPlaying = false;
    float _timeLeft = 0;
    QF::Events::Action<> _onCompleted;
};

// A teapot that rises, travels to each queued cup, pours, and goes back
// down. With adaptive speed the run is retimed at every queued cup so that
// the last pour ends one dozered time after its cup was queued.
class ComplexPouringAnimationBehaviour : public BasePouringAnimationBehaviour {
public:
    struct PouringAnimationData {
        std::string RaiseAnimationName;
        std::string PourAnimationName;
        std::string LowerAnimationName;
        engine::Vector2 CupStartEndAnimTime;
        engine::Vector3 PourAnimOffset;
        engine::Handle<QF::Utils::GraphicsOrderers::GraphicsOrderer> GraphicsOrderer;
        int InitialOrderIndex = 0;
        int OrderIndexStep = 0;
        bool ApplyInitialOrderIndexOnRaiseAnimation = true;
        float TeapotMoveDownTimescale = 0.5f;
        engine::tween::Ease RaiseAnimationEase = engine::tween::Ease::InOutQuad;
        engine::tween::Ease LowerAnimationEase = engine::tween::Ease::InOutQuad;
    };

    engine::Handle<SkeletalAnimationWrapper> Animation;
    bool AdaptiveAnimationSpeed = false;
    bool ApplyTimeScaleToCup = false;
    std::vector<engine::Handle<ComplexDrinkCupAnimation>> CupsAnimWrappers;
    Models::UpgradeModel Upgrade;
    Models::UpgradeModel TeapotAnimationUpgrade;
    std::vector<PouringAnimationData> TeapotAnimations;
    bool RaiseBeforeMovingToCup = false;
    engine::Handle<engine::GameObject> RaisePoint;
    bool RaiseBetweenCups = false;
    engine::Handle<engine::GameObject> RaiseBetweenCupsPoint;

    QF::Events::EventBus<> OnRaisePointPassed;
    QF::Events::EventBus<PouringAnimationStepInfo> OnAnimationStepChanged;

    // Seconds a step takes at speed 1.
    static float GetAnimationExpectedTime(PouringAnimationType type);

    std::string UpgradeName() const override { return Upgrade.ToString(); }
    void Init(float pouringDuration) override;
    void AddCupToFill(int cupIndex) override;
    void StopPouring() override;
    void SetPause(bool isPaused) override;
    void RemoveCupToFill(int cupIndex);
    void MoveToNextStep();

    // What tests and followers read of the run.
    float Timescale() const { return _timescale; }
    float LocalTimescale() const { return _localTimescale; }
    bool IsPlaying() const { return _isPlaying; }
    PouringAnimationType CurrentStep() const { return _currentAnimStep; }
    const std::deque<PouringAnimationType>& Steps() const { return _animationSteps; }
    const std::deque<int>& CupsToFill() const { return _cupsToFill; }
    // The real seconds of the teapot's current animation at the run's speeds.
    float CurrentAnimLength();

protected:
    void OnDestroy() override;

private:
    void RecalculateTimescale();
    engine::Vector3 TargetCupPosition();
    std::string AnimationName(PouringAnimationType type) const;
    // Without an ease the move keeps the tween library's default one.
    void StartMove(const engine::Vector3& target, const engine::GameObject* through, float duration,
                   std::optional<engine::tween::Ease> ease, std::function<void()> atWaypoint, std::function<void()> done);
    void ResetMove();
    void Reorder(int startIndex);
    ComplexDrinkCupAnimation* Cup(int index) const;

    std::deque<PouringAnimationType> _animationSteps;
    std::deque<int> _cupsToFill;
    std::map<PouringAnimationType, float> _animLocalTimescales;
    int _currentCupIndex = 0;
    PouringAnimationType _currentAnimStep = PouringAnimationType::TeapotUp;
    const PouringAnimationData* _currentTeapotAnimations = nullptr;
    bool _isPlaying = false;
    float _timescale = 1;
    float _localTimescale = 1;
    float _pouringDuration = 0;
    engine::Vector3 _startPosition;
    std::shared_ptr<engine::tween::Tween> _tween;
    engine::Vector3 _pourAnimOffset;
    QF::Events::Action<> _onTeapotComplete;
};

}  // namespace Dozered::Kitchen::View
