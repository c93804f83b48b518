/*
 * Moves a teapot from cup to cup and plays the filling of each cup as the places of a drink
 * machine start to cook. ComplexDrinkPouringAnimation turns place events into cup indices.
 * ComplexPouringAnimationBehaviour keeps a queue of steps and a queue of cups, and MoveToNextStep
 * runs one step at a time, called by the teapot's completed animation or, between cups, by the end
 * of the move. ComplexDrinkCupAnimation waits out a delay and then plays. The behaviour's Init
 * must come before any cup is added, since it picks the animation set and the speeds.
 */
#include "kitchen/view/anim/PouringAnimations.h"

#include <algorithm>

#include "core/state/GameState.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "kitchen/play/place/PlaceUpgrades.h"
#include "upgrades/manager/UpgradeManager.h"
#include "util/tween/TweenHelper.h"

namespace Dozered::Kitchen::View {

using Type = PouringAnimationType;

namespace {

engine::anim::AnimationState* StateOf(SkeletalAnimationWrapper* wrapper) {
    auto* skeleton = wrapper ? wrapper->Animation() : nullptr;
    return skeleton ? skeleton->State() : nullptr;
}

// The entry playing on track 0, or null when the wrapper, its skeleton, the state or the entry is
// missing, so callers need a single check.
engine::anim::TrackEntry* EntryOf(SkeletalAnimationWrapper* wrapper) {
    auto* state = StateOf(wrapper);
    return state ? state->GetCurrent(0) : nullptr;
}

}  // namespace

// --- ComplexDrinkPouringAnimation ---

void ComplexDrinkPouringAnimation::Init(KitchenStarterBase& starter) {
    DozeredAnimation::Init(starter);
    auto* behaviour = Behaviour.Get();
    if (!behaviour || !Core::State::GameState::TryGetManager<Manager::UpgradeManager>(false)) return;
    const auto level = PlaceUpgrades::CurrentLevelInfo(behaviour->UpgradeName());
    // The dozered time of the current upgrade level becomes the time the pouring has to fit into;
    // 0 without a level, which makes RecalculateTimescale leave the speed alone.
    behaviour->Init(level ? level->DozeredTime.Sec() : 0.0f);
    // Comes after the behaviour's Init, because StopPouring sends the teapot to the start position
    // and plays the lowering animation that Init chose.
    if (IsInstaCookActive) OnBoosterActivate({});
}

void ComplexDrinkPouringAnimation::OnStartDozered(BaseDozeredPlace* place) {
    if (!Object() || !Object()->ActiveInHierarchy() || IsInstaCookActive) return;
    // The place's position in DozeredPlaces is used as the cup index, so CupsAnimWrappers must be
    // in the same order as the places.
    if (auto* behaviour = Behaviour.Get()) behaviour->AddCupToFill(IndexOf(place));
}

// Left empty on purpose of the override: a place that stops cooking does not stop the teapot,
// whose queue runs on to the lowering step.
void ComplexDrinkPouringAnimation::OnStopDozered(BaseDozeredPlace*) {}

void ComplexDrinkPouringAnimation::OnBoosterActivate(const Events::BoosterInstantDozered&) {
    // The flag also makes OnStartDozered ignore places that start later, so no new cup is queued
    // after this.
    IsInstaCookActive = true;
    if (auto* behaviour = Behaviour.Get()) behaviour->StopPouring();
}

void ComplexDrinkPouringAnimation::SetPause(bool isPaused) {
    if (auto* behaviour = Behaviour.Get()) behaviour->SetPause(isPaused);
}

// --- ComplexDrinkCupAnimation ---

float ComplexDrinkCupAnimation::AnimationLength() {
    auto* entry = EntryOf(Animation.Get());
    return entry ? entry->AnimationEnd() : 0.0f;
}

void ComplexDrinkCupAnimation::Init(float startTime, float endTime, float expectedTime) {
    _delayBeforePouring = startTime * expectedTime;
    _localTimescale = AnimationLength() / expectedTime / (endTime - startTime);
    auto* animation = Animation.Get();
    if (!animation) return;
    animation->SetupPause(true);
    // A repeated Init first drops the former subscription, so that the handler is not registered
    // twice.
    if (_onCompleted) animation->OnCompleteAnimation.Unsubscribe(_onCompleted);
    _onCompleted = QF::Events::Action<>([this] { _isPlaying = false; });
    animation->OnCompleteAnimation.Subscribe(this, _onCompleted);
}

void ComplexDrinkCupAnimation::SetTimescale(float timescale) {
    // Kept for Update too, so that the delay shrinks or grows with the animation: at 2, a delay of
    // 0.1 lasts 0.05 seconds.
    _timeScaleMultiplier = timescale;
    if (auto* state = StateOf(Animation.Get())) state->SetTimeScale(timescale * _localTimescale);
}

void ComplexDrinkCupAnimation::Update() {
    if (_isPaused || _timeLeft <= 0) return;
    _timeLeft -= engine::Engine::Current().Time().deltaTime * _timeScaleMultiplier;
    // Once the time is used up the check at the top returns early, so a delay starts the animation
    // a single time.
    if (_timeLeft <= 0) StartPlaying();
}

void ComplexDrinkCupAnimation::StartPlaying() {
    if (auto* animation = Animation.Get()) animation->SetupPause(false);
    _isPlaying = true;
}

void ComplexDrinkCupAnimation::Play() {
    if (_delayBeforePouring > 0) _timeLeft = _delayBeforePouring;
    else StartPlaying();
}

void ComplexDrinkCupAnimation::Reset() {
    if (auto* animation = Animation.Get()) {
        animation->RewindToStartFrame(0);
        animation->SetupPause(true);
    }
}

void ComplexDrinkCupAnimation::SetPause(bool isPaused) {
    // Leaving the pause resumes only a cup that was already playing; one that still waits for its
    // delay or has finished stays held.
    if (auto* animation = Animation.Get()) animation->SetupPause(isPaused || !_isPlaying);
    _isPaused = isPaused;
}

void ComplexDrinkCupAnimation::OnDestroy() {
    // The handler captures this cup, so it must not outlive it in the wrapper.
    if (auto* animation = Animation.Get(); animation && _onCompleted) animation->OnCompleteAnimation.Unsubscribe(_onCompleted);
}

// --- ComplexPouringAnimationBehaviour ---

float ComplexPouringAnimationBehaviour::GetAnimationExpectedTime(PouringAnimationType type) {
    switch (type) {
        case Type::TeapotUp: return 0.2f;
        case Type::MoveToNextCup: return 0.1f;
        case Type::PourDrink: return 0.5f;
        case Type::TeapotDown: return 0.2f;
    }
    return 0;
}

std::string ComplexPouringAnimationBehaviour::AnimationName(PouringAnimationType type) const {
    if (!_currentTeapotAnimations) return {};
    switch (type) {
        case Type::TeapotUp: return _currentTeapotAnimations->RaiseAnimationName;
        case Type::PourDrink: return _currentTeapotAnimations->PourAnimationName;
        case Type::TeapotDown: return _currentTeapotAnimations->LowerAnimationName;
        default: return {};
    }
}

ComplexDrinkCupAnimation* ComplexPouringAnimationBehaviour::Cup(int index) const {
    return index >= 0 && index < static_cast<int>(CupsAnimWrappers.size()) ? CupsAnimWrappers[static_cast<size_t>(index)].Get()
                                                                            : nullptr;
}

// Seconds the current animation takes at the present speed, 0 without an entry. An animation of
// length 1 with a local scale of 2 and a _timescale of 0.5 takes 1 / 0.5 / 2 = 1 second.
float ComplexPouringAnimationBehaviour::CurrentAnimLength() {
    auto* entry = EntryOf(Animation.Get());
    return entry ? entry->AnimationEnd() / _timescale / _localTimescale : 0.0f;
}

// Aims at the first waiting cup, so a cup has to be queued before the move starts and popped only
// after it. Without a cup the teapot's own position is the base.
engine::Vector3 ComplexPouringAnimationBehaviour::TargetCupPosition() {
    auto* cup = _cupsToFill.empty() ? nullptr : Cup(_cupsToFill.front());
    const engine::Vector3 at = cup ? cup->GetTransform().Position() : GetTransform().Position();
    return at + _pourAnimOffset;
}

void ComplexPouringAnimationBehaviour::Init(float pouringDuration) {
    auto* teapot = Animation.Get();
    if (TeapotAnimations.empty() || !teapot) return;
    const Models::UpgradeModel& teapotUpgrade = TeapotAnimationUpgrade.ToString() == "None" ? Upgrade : TeapotAnimationUpgrade;
    const int level = CurrentUpgradeLevel(teapotUpgrade.ToString(), 0);
    const int last = static_cast<int>(TeapotAnimations.size()) - 1;
    // Points into TeapotAnimations, so that vector must not be resized afterwards. The level is
    // clamped: with 3 sets, level 5 uses the last one and -1 the first.
    _currentTeapotAnimations = &TeapotAnimations[static_cast<size_t>(level < 0 ? 0 : std::min(level, last))];
    _pourAnimOffset = _currentTeapotAnimations->PourAnimOffset * GetTransform().LossyScale().x;
    _startPosition = GetTransform().Position();
    _pouringDuration = pouringDuration;

    float expectedPour = 0.5f;
    if (AdaptiveAnimationSpeed) {
        for (Type type : {Type::TeapotUp, Type::TeapotDown, Type::PourDrink}) {
            teapot->SetupAnimation(AnimationName(type), false, 0);
            // The scale that makes the animation last its nominal time: a raise of length 0.6 gets
            // 0.6 / 0.2 = 3. CurrentAnimLength divides by both scales, so this holds while they
            // are 1.
            _animLocalTimescales[type] = CurrentAnimLength() / GetAnimationExpectedTime(type);
        }
        // The move between cups has no animation of its own to stretch.
        _animLocalTimescales[Type::MoveToNextCup] = 1;
    } else {
        // Without adaptive speed the wrapper's own scale is kept: read before the animation is set
        // up, put back after it, and used to measure how long the pour really takes for the cups.
        _timescale = teapot->TimeScale();
        teapot->SetupAnimation(_currentTeapotAnimations->PourAnimationName, false, 0);
        teapot->SetupTimeScale(_timescale);
        expectedPour = CurrentAnimLength();
    }
    for (const auto& handle : CupsAnimWrappers)
        if (auto* cup = handle.Get())
            cup->Init(_currentTeapotAnimations->CupStartEndAnimTime.x, _currentTeapotAnimations->CupStartEndAnimTime.y, expectedPour);

    // The measuring above left another animation on the track; at rest the teapot holds the first
    // frame of the raise.
    teapot->SetupAnimation(_currentTeapotAnimations->RaiseAnimationName, false, 0);
    teapot->RewindToStartFrame(0);
    teapot->SetupPause(true);
    if (_onTeapotComplete) teapot->OnCompleteAnimation.Unsubscribe(_onTeapotComplete);
    _onTeapotComplete = QF::Events::Action<>::Bind(this, &ComplexPouringAnimationBehaviour::MoveToNextStep);
    // This subscription drives the queue: the end of a raise, pour or lowering starts the next
    // step.
    teapot->OnCompleteAnimation.Subscribe(this, _onTeapotComplete);
}

void ComplexPouringAnimationBehaviour::AddCupToFill(int cupIndex) {
    _isPlaying = true;
    // Queued before MoveToNextStep runs, which looks up the first cup as the target of its move.
    _cupsToFill.push_back(cupIndex);
    if (!_animationSteps.empty()) {
        // A waiting queue ends with TeapotDown, which is taken off and put back behind the new
        // cup. A second cup added during the raise turns PourDrink, TeapotDown into PourDrink,
        // MoveToNextCup, PourDrink, TeapotDown. While the teapot is already going down the queue
        // is empty, so a new cup raises it again at once.
        _animationSteps.pop_back();
        _animationSteps.insert(_animationSteps.end(), {Type::MoveToNextCup, Type::PourDrink, Type::TeapotDown});
    } else {
        _animationSteps.insert(_animationSteps.end(), {Type::TeapotUp, Type::PourDrink, Type::TeapotDown});
        MoveToNextStep();
    }
    if (auto* cup = Cup(cupIndex)) cup->Reset();
    if (AdaptiveAnimationSpeed) RecalculateTimescale();
}

void ComplexPouringAnimationBehaviour::ResetMove() { _tween = Utils::TweenHelper::ResetTween(_tween, true, false); }

void ComplexPouringAnimationBehaviour::Reorder(int startIndex) {
    auto* orderer = _currentTeapotAnimations ? _currentTeapotAnimations->GraphicsOrderer.Get() : nullptr;
    if (!orderer) return;
    orderer->StartIndex = startIndex;
    orderer->ReorderSprites();
}

// `atWaypoint` is used only on a path with a `through` point; a straight move ignores it. Without
// an ease the tween keeps its default, and without `done` the step has to be ended by something
// else, here the teapot's animation.
void ComplexPouringAnimationBehaviour::StartMove(const engine::Vector3& target, const engine::GameObject* through,
                                                 float duration, std::optional<engine::tween::Ease> ease,
                                                 std::function<void()> atWaypoint, std::function<void()> done) {
    engine::Transform& transform = GetTransform();
    if (through) {
        auto path = engine::tween::DOPath(transform, {through->GetTransform().Position(), target}, duration, 10);
        if (atWaypoint) path->OnWaypointChange([atWaypoint](int index) {
            if (index == 1) atWaypoint();
        });
        _tween = path;
    } else {
        _tween = engine::tween::DOMove(transform, target, duration);
    }
    if (ease) _tween->SetEase(*ease);
    if (done) _tween->OnComplete(std::move(done));
}

void ComplexPouringAnimationBehaviour::MoveToNextStep() {
    if (_animationSteps.empty()) {
        _isPlaying = false;
        return;
    }
    // The step leaves the queue as it starts, so _animationSteps holds only what is still to come.
    _currentAnimStep = _animationSteps.front();
    _animationSteps.pop_front();
    auto* teapot = Animation.Get();
    if (AdaptiveAnimationSpeed) {
        // Set before the durations below are worked out, because CurrentAnimLength divides by it.
        _localTimescale = _animLocalTimescales[_currentAnimStep];
        if (auto* state = StateOf(teapot)) state->SetTimeScale(_localTimescale);
    }
    ResetMove();
    const PouringAnimationData* set = _currentTeapotAnimations;
    switch (_currentAnimStep) {
        case Type::TeapotUp: {
            if (teapot && set) {
                // The animation goes on the track before the move starts, so that
                // CurrentAnimLength measures the raise and the move lasts just as long.
                teapot->SetupAnimation(set->RaiseAnimationName, false, 0);
                teapot->SetupPause(false);
            }
            const engine::GameObject* raise = RaiseBeforeMovingToCup ? RaisePoint.Get() : nullptr;
            StartMove(TargetCupPosition(), raise, CurrentAnimLength(), set ? set->RaiseAnimationEase : engine::tween::Ease::InOutQuad,
                      [this] { OnRaisePointPassed.Fire(); }, nullptr);
            if (set && set->ApplyInitialOrderIndexOnRaiseAnimation) Reorder(set->InitialOrderIndex);
            break;
        }
        case Type::MoveToNextCup: {
            const engine::GameObject* between = RaiseBetweenCups ? RaiseBetweenCupsPoint.Get() : nullptr;
            // Only the straight move between cups is eased in-out; the raised one keeps the default ease.
            const auto ease = between ? std::nullopt : std::optional<engine::tween::Ease>(engine::tween::Ease::InOutQuad);
            // Nominal 0.1 seconds, so 0.2 at a _timescale of 0.5. No animation plays for this
            // step, so the end of the move calls MoveToNextStep.
            StartMove(TargetCupPosition(), between, 0.1f / _timescale, ease,
                      [this] {
                          if (_currentTeapotAnimations && !_cupsToFill.empty())
                              Reorder(_currentTeapotAnimations->InitialOrderIndex +
                                      _cupsToFill.front() * _currentTeapotAnimations->OrderIndexStep);
                      },
                      [this] { MoveToNextStep(); });
            break;
        }
        case Type::PourDrink: {
            if (teapot && set) {
                teapot->SetupAnimation(set->PourAnimationName, false, 0);
                teapot->SetupPause(false);
            }
            if (_cupsToFill.empty()) break;
            // From here the cup is known only by _currentCupIndex, which RemoveCupToFill compares
            // to tell the cup being filled from those still waiting.
            _currentCupIndex = _cupsToFill.front();
            if (auto* cup = Cup(_currentCupIndex)) {
                cup->SetTimescale(_timescale);
                if (cup->DelayBeforePouring() > 0) cup->SetTimeLeft(cup->DelayBeforePouring());
                else cup->StartPlaying();
            }
            _cupsToFill.pop_front();
            break;
        }
        case Type::TeapotDown: {
            if (teapot && set) {
                teapot->SetupAnimation(set->LowerAnimationName, false, 0);
                teapot->SetupPause(false);
            }
            // A share of the lowering time: at 0.5, a lowering of 0.2 seconds brings the teapot
            // home after 0.1, while the animation plays to its end and closes the step.
            const float duration = CurrentAnimLength() * (set ? set->TeapotMoveDownTimescale : 0.5f);
            const engine::GameObject* raise = RaiseBeforeMovingToCup ? RaisePoint.Get() : nullptr;
            StartMove(_startPosition, raise, duration, set ? set->LowerAnimationEase : engine::tween::Ease::InOutQuad,
                      [this] { OnRaisePointPassed.Fire(); }, nullptr);
            break;
        }
    }
    // Fired once the step has been set going. The index changes only in PourDrink, so during a
    // raise or a move it is still that of the cup poured before.
    OnAnimationStepChanged.Fire({_currentAnimStep, _currentCupIndex});
}

void ComplexPouringAnimationBehaviour::RecalculateTimescale() {
    // No dozered time to fit into: the run keeps its speed.
    if (_pouringDuration <= 0) return;
    // Only the unplayed part of the current step counts, then the queued steps in full.
    float remaining = GetAnimationExpectedTime(_currentAnimStep);
    if (auto* entry = EntryOf(Animation.Get()); entry && entry->AnimationEnd() > 0)
        remaining *= 1 - entry->AnimationTime() / entry->AnimationEnd();
    for (Type step : _animationSteps) remaining += GetAnimationExpectedTime(step);
    // The lowering may fall outside the dozered time, so it is taken off again. For a first cup,
    // 0.2 + 0.5 + 0.2 - 0.2 = 0.7 nominal seconds in a dozered time of 1.4 give 0.5: the raise
    // takes 0.4 seconds and the pour 1.
    _timescale = (remaining - GetAnimationExpectedTime(Type::TeapotDown)) / _pouringDuration;
    if (auto* teapot = Animation.Get()) teapot->SetupTimeScale(_timescale);
    // A cup being filled gets the new speed only if asked to; otherwise it keeps the one it
    // started with, and later cups take theirs when their pour begins.
    if (ApplyTimeScaleToCup && _currentAnimStep == Type::PourDrink)
        if (auto* cup = Cup(_currentCupIndex)) cup->SetTimescale(_timescale);
}

void ComplexPouringAnimationBehaviour::StopPouring() {
    for (const auto& handle : CupsAnimWrappers)
        if (auto* cup = handle.Get()) cup->Reset();
    ResetMove();
    // Replaces the queued steps, so the teapot goes straight back to its start position.
    _animationSteps = {Type::TeapotDown};
    if (auto* teapot = Animation.Get()) {
        teapot->RewindToStartFrame(0);
        teapot->SetupPause(false);
    }
    MoveToNextStep();
}

void ComplexPouringAnimationBehaviour::SetPause(bool isPaused) {
    // As with the cups, a teapot at rest stays held when the pause ends.
    if (auto* teapot = Animation.Get()) teapot->SetupPause(isPaused || !_isPlaying);
    for (const auto& handle : CupsAnimWrappers)
        if (auto* cup = handle.Get()) cup->SetPause(isPaused);
    if (_tween && _tween->IsActive()) isPaused ? _tween->Pause() : _tween->Play();
}

void ComplexPouringAnimationBehaviour::RemoveCupToFill(int cupIndex) {
    // The teapot is on its way to this cup: the move is dropped together with the cup and its
    // PourDrink, now first in the queue, and the next step starts from where the teapot is.
    if (_currentAnimStep == Type::MoveToNextCup && !_cupsToFill.empty() && _cupsToFill.front() == cupIndex) {
        if (_tween) _tween->Kill(false);
        _tween.reset();
        _cupsToFill.pop_front();
        if (!_animationSteps.empty()) _animationSteps.pop_front();
        MoveToNextStep();
        return;
    }
    // The cup being filled is in neither queue any more, so only the animations are changed: the
    // teapot jumps to the end of its pour and the cup is emptied.
    if (_currentAnimStep == Type::PourDrink && cupIndex == _currentCupIndex) {
        if (auto* teapot = Animation.Get()) teapot->RewindToEndFrame(0);
        if (auto* cup = Cup(cupIndex)) cup->Reset();
        return;
    }
    const auto found = std::find(_cupsToFill.begin(), _cupsToFill.end(), cupIndex);
    if (found == _cupsToFill.end()) return;
    // AddCupToFill queues a cup and its PourDrink together, so the cup at position n belongs to
    // the nth queued pour, counted from 0.
    const long n = found - _cupsToFill.begin();
    _cupsToFill.erase(found);
    long seen = 0;
    for (auto step = _animationSteps.begin(); step != _animationSteps.end(); ++step) {
        // `seen` counts pours only, since the first test skips the other steps before it is
        // raised.
        if (*step != Type::PourDrink || seen++ != n) continue;
        const bool movesBefore = step != _animationSteps.begin() && *(step - 1) == Type::MoveToNextCup;
        step = _animationSteps.erase(step);
        // The move that led to this cup goes too. With two waiting cups, removing the second turns
        // PourDrink, MoveToNextCup, PourDrink, TeapotDown into PourDrink, TeapotDown. The first
        // pour after a raise has no move before it.
        if (movesBefore) _animationSteps.erase(step - 1);
        break;
    }
}

void ComplexPouringAnimationBehaviour::OnDestroy() {
    if (auto* teapot = Animation.Get(); teapot && _onTeapotComplete) teapot->OnCompleteAnimation.Unsubscribe(_onTeapotComplete);
    // The tween moves this object's transform and its callbacks capture this component, so it is
    // reset with it.
    ResetMove();
}

}  // namespace Dozered::Kitchen::View
