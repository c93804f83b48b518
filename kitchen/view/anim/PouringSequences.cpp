/*
 * Plays the pours of a row of cups as sequences of animation states, one cup at a time from a
 * queue. A builder makes one sequence per coconut; the behaviour queues cup indices, and a single
 * coroutine, RunAnimation, plays the front cup's sequence to its end before it takes the next.
 * Within a sequence the delayed states only launch their own background runs, so the pouring state
 * is what holds the sequence open. One cancellation source is shared by a run and the states it
 * plays, and stopping works by cancelling it. With adaptive speed, one time scale is worked out
 * from the queue and the cups' timers and pushed to every state.
 */
#include "kitchen/view/anim/PouringSequences.h"

#include <algorithm>
#include <exception>

#include "engine/anim/AnimationState.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/async/Waits.h"
#include "engine/core/Engine.h"
#include "foundation/logging/Log.h"

namespace Dozered::Kitchen::View {

using QF::Utils::Logger::Log;

namespace {

// Null when the wrapper, its animation or its state is missing; callers treat that as nothing to
// wait for or to scale.
engine::anim::AnimationState* StateOf(const engine::Handle<SkeletalAnimationWrapper>& wrapper) {
    auto* animation = wrapper ? wrapper->Animation() : nullptr;
    return animation ? animation->State() : nullptr;
}

// Done when the track holds nothing, something else, or a finished entry.
bool EntryDone(const engine::Handle<SkeletalAnimationWrapper>& wrapper, const engine::anim::TrackEntry* started) {
    // A null started also ends the wait: either the track is empty or its entry differs from null.
    // The comparison matters when another state takes over the track, because the old entry would
    // otherwise never be seen to complete.
    auto* state = StateOf(wrapper);
    const auto* current = state ? state->GetCurrent(0) : nullptr;
    return !current || current != started || current->IsComplete();
}

// The unpause is needed because Rest and the cup's prepare step leave the wrapper paused.
void Start(const engine::Handle<SkeletalAnimationWrapper>& wrapper, const std::string& animation) {
    if (auto* w = wrapper.Get()) {
        w->SetupAnimation(animation, false, 0);
        w->SetupPause(false);
    }
}

void Rest(const engine::Handle<SkeletalAnimationWrapper>& wrapper) {
    if (auto* w = wrapper.Get()) {
        w->RewindToStartFrame(0);
        w->SetupPause(true);
    }
}

// Gives 0 when the wrapper, its data or the named animation is missing, so a missing part never
// counts as the longer one in PouringAnimationState.
float DurationOf(const engine::Handle<SkeletalAnimationWrapper>& wrapper, const std::string& animation) {
    auto* w = wrapper.Get();
    const auto data = w ? w->SkeletalDataAsset() : nullptr;
    const auto* found = data ? data->FindAnimation(animation) : nullptr;
    return found ? found->duration : 0.0f;
}

}  // namespace

// --- CupAnimationStateSequence ---

CupAnimationStateSequence::CupAnimationStateSequence(std::vector<std::shared_ptr<BaseAnimationState>> states, int cupIndex,
                                                     std::function<void()> prepareCup)
    : CupIndex(cupIndex), _states(std::move(states)), _prepareCup(std::move(prepareCup)) {}

void CupAnimationStateSequence::Prepare() {
    if (_prepareCup) _prepareCup();
}

// Cancellation ends the loop but is not rethrown, so the caller cannot tell it from a normal
// finish and must check its token. The index is a member so that GetAnimationExpectedTime can
// leave out the states already played; it returns to 0 so that the sequence can be played again.
engine::Task<void> CupAnimationStateSequence::Play(engine::CancellationToken token) {
    for (; _currentStateIndex < static_cast<int>(_states.size()); ++_currentStateIndex) {
        bool cancelled = false;
        try {
            engine::Task<void> state = _states[static_cast<size_t>(_currentStateIndex)]->Play(token);
            co_await state;
        } catch (const engine::OperationCanceledException&) {
            cancelled = true;
        }
        if (cancelled) break;
    }
    _currentStateIndex = 0;
}

void CupAnimationStateSequence::StopAnimation() {
    for (const auto& state : _states) state->StopAnimation();
    _currentStateIndex = 0;
}

void CupAnimationStateSequence::SetPause(bool isPaused) {
    for (const auto& state : _states) state->SetPause(isPaused);
}

float CupAnimationStateSequence::GetAnimationExpectedTime() {
    float expected = 0;
    for (size_t i = static_cast<size_t>(_currentStateIndex); i < _states.size(); ++i) expected += _states[i]->GetAnimationExpectedTime();
    return expected;
}

void CupAnimationStateSequence::SetTimeScale(float timeScale) {
    for (const auto& state : _states) state->SetTimeScale(timeScale);
}

// --- DelayedAnimationState ---

DelayedAnimationState::DelayedAnimationState(engine::Handle<SkeletalAnimationWrapper> animation, std::string animationName,
                                             float initialDelay)
    : _animationWrapper(std::move(animation)), _animationName(std::move(animationName)), _initialDelay(initialDelay) {}

// Returns without waiting for the animation, so the sequence moves straight on and several delayed
// states overlap, their delays counted from about the same moment.
engine::Task<void> DelayedAnimationState::Play(engine::CancellationToken token) {
    _isPlaying = true;
    // The old run is dropped first because the argument of emplace is evaluated before emplace
    // itself runs, and both runs would otherwise exist for a while.
    _delayed.reset();
    _delayed.emplace(RunDelayed(std::move(token)));
    co_return;
}

engine::Task<void> DelayedAnimationState::RunDelayed(engine::CancellationToken token) {
    try {
        _remainingDelay = _initialDelay;
        // The delay follows the time scale and stands still while paused: 1 second at scale 2
        // passes in about half a second. A delay of 0 skips the loop and starts the animation
        // without waiting for a frame.
        while (_remainingDelay > 0) {
            co_await engine::NextFrame(token);
            if (!_isPaused) _remainingDelay -= engine::Engine::Current().Time().deltaTime * _timeScale;
        }
        Start(_animationWrapper, _animationName);
        auto* state = StateOf(_animationWrapper);
        // A scale set during the delay reached whatever was on the skeleton then, so it is applied
        // again once this animation has started.
        if (state) state->SetTimeScale(_timeScale);
        const engine::anim::TrackEntry* started = state ? state->GetCurrent(0) : nullptr;
        co_await engine::WaitUntil([this, started] { return EntryDone(_animationWrapper, started); }, token);
    } catch (const engine::OperationCanceledException&) {
    } catch (...) {
        // Nothing awaits this task, so a failure is logged here instead of being passed on;
        // cancellation is an ordinary end and is not logged.
        Log::TraceException(std::current_exception(), true);
    }
    _isPlaying = false;
}

// This only rests the skeleton. A run still counting its delay ends through its token, which
// StopPouring cancels before it calls here.
void DelayedAnimationState::StopAnimation() {
    _isPlaying = false;
    Rest(_animationWrapper);
}

void DelayedAnimationState::SetPause(bool isPaused) {
    _isPaused = isPaused;
    if (auto* w = _animationWrapper.Get()) w->SetupPause(isPaused);
}

// The value is kept even when idle, and RunDelayed uses it for the next delay and animation.
void DelayedAnimationState::SetTimeScale(float timeScale) {
    _timeScale = timeScale;
    if (_isPlaying)
        if (auto* state = StateOf(_animationWrapper)) state->SetTimeScale(timeScale);
}

// --- PouringAnimationState ---

PouringAnimationState::PouringAnimationState(engine::Handle<SkeletalAnimationWrapper> cup, std::string cupAnimation,
                                             engine::Handle<SkeletalAnimationWrapper> teapot, std::string teapotAnimation)
    : _cup(std::move(cup)), _teapot(std::move(teapot)), _cupAnimation(std::move(cupAnimation)),
      _teapotAnimation(std::move(teapotAnimation)) {
    // Reads the members, since the parameters have been moved from by now. The longer animation
    // decides when the state is done, and a tie goes to the cup: with a cup of 1.2 seconds and a
    // teapot of 1.5, the teapot is primary and the maximum is 1.5.
    const float cupDuration = DurationOf(_cup, _cupAnimation);
    const float teapotDuration = DurationOf(_teapot, _teapotAnimation);
    _primaryAnimation = teapotDuration > cupDuration ? _teapot : _cup;
    _maxAnimationDuration = std::max(cupDuration, teapotDuration);
}

engine::Task<void> PouringAnimationState::Play(engine::CancellationToken token) {
    _isPlaying = true;
    Start(_cup, _cupAnimation);
    Start(_teapot, _teapotAnimation);
    auto* state = StateOf(_primaryAnimation);
    // Taken after both animations have started, so that the wait follows this very entry and ends
    // if something else replaces it.
    const engine::anim::TrackEntry* started = state ? state->GetCurrent(0) : nullptr;
    try {
        co_await engine::WaitUntil([this, started] { return EntryDone(_primaryAnimation, started); }, token);
    } catch (...) {
        // The flag is cleared before rethrowing so that a later estimate uses the full duration
        // again; the sequence needs the exception to stop at this state.
        _isPlaying = false;
        throw;
    }
    _isPlaying = false;
}

float PouringAnimationState::GetAnimationExpectedTime() {
    if (!_isPlaying) return _maxAnimationDuration;
    auto* state = StateOf(_primaryAnimation);
    const auto* entry = state ? state->GetCurrent(0) : nullptr;
    return entry ? entry->AnimationEnd() - entry->AnimationTime() : 0.0f;
}

void PouringAnimationState::SetTimeScale(float timeScale) {
    for (const auto* wrapper : {&_cup, &_teapot})
        if (auto* state = StateOf(*wrapper)) state->SetTimeScale(timeScale);
}

void PouringAnimationState::StopAnimation() {
    _isPlaying = false;
    Rest(_cup);
    Rest(_teapot);
}

void PouringAnimationState::SetPause(bool isPaused) {
    for (const auto* wrapper : {&_cup, &_teapot})
        if (auto* w = wrapper->Get()) w->SetupPause(isPaused);
}

// --- CoconutCupAnimationSequenceBuilder ---

std::vector<std::shared_ptr<CupAnimationStateSequence>> CoconutCupAnimationSequenceBuilder::GetAnimationSequences(int animationLevel) {
    std::vector<std::shared_ptr<CupAnimationStateSequence>> sequences;
    // Must come before the clamp, whose upper bound would be -1 for an empty list. With three
    // baskets, level 5 uses basket 2 and level -1 uses basket 0.
    if (Baskets.empty()) return sequences;
    const BasketAnimationData& basket = Baskets[static_cast<size_t>(std::clamp(animationLevel, 0, static_cast<int>(Baskets.size()) - 1))];
    for (size_t n = 0; n < Coconuts.size(); ++n) {
        const CoconutAnimationData& coconut = Coconuts[n];
        // Order matters: the three delayed states return at once, and the pouring state comes last
        // because it is the one the sequence waits for. Knife up and knife down share a wrapper,
        // so when the second starts, the first one's wait ends through the changed entry.
        std::vector<std::shared_ptr<BaseAnimationState>> states{
            std::make_shared<DelayedAnimationState>(basket.KnifeWrapper, basket.KnifeAndBasketUpAnimation, basket.KnifeAndBasketUpDelay),
            std::make_shared<DelayedAnimationState>(basket.KnifeWrapper, basket.KnifeAndBasketDownAnimation, basket.KnifeAndBasketDownDelay),
            std::make_shared<DelayedAnimationState>(basket.BasketWrapper, basket.KnifeAndBasketDownAnimation, basket.KnifeAndBasketDownDelay),
            std::make_shared<PouringAnimationState>(coconut.AnimationWrapper, coconut.WorkAnimationName, basket.BasketWrapper,
                                                    basket.KnifeAndBasketUpAnimation)};
        auto wrapper = coconut.AnimationWrapper;
        auto empty = coconut.EmptyAnimationName;
        // The position n becomes CupIndex and must equal the place in the vector, since the
        // behaviour finds sequences both ways. The callback holds its own copies of the handle and
        // the name, and leaves the cup frozen on the first frame of its empty animation.
        sequences.push_back(std::make_shared<CupAnimationStateSequence>(std::move(states), static_cast<int>(n), [wrapper, empty] {
            if (auto* w = wrapper.Get()) {
                w->SetupAnimation(empty, false, 0);
                w->RewindToStartFrame(0);
                w->SetupPause(true);
            }
        }));
    }
    return sequences;
}

// --- SequenceBasedPouringAnimationBehaviour ---

void SequenceBasedPouringAnimationBehaviour::Init(float pouringDuration) {
    const int level = CurrentUpgradeLevel(UpgradeName(), 0);
    _pouringDuration = pouringDuration;
    if (auto* builder = CupAnimationSequenceBuilder.Get()) _cupAnimationSequences = builder->GetAnimationSequences(level);
    // One timer per sequence, so an index that passes the bounds check in AddCupToFill is valid
    // for both vectors.
    _cupPouringTimers.assign(_cupAnimationSequences.size(), 0.0f);
}

void SequenceBasedPouringAnimationBehaviour::AddCupToFill(int cupIndex) {
    // A cup the builder made no sequence for has nothing to play.
    if (cupIndex < 0 || cupIndex >= static_cast<int>(_cupAnimationSequences.size())) return;
    _pendingCups.push_back(cupIndex);
    _cupAnimationSequences[static_cast<size_t>(cupIndex)]->Prepare();
    // Set before the recalculation so that the new cup's time is counted in it.
    _cupPouringTimers[static_cast<size_t>(cupIndex)] = _pouringDuration;
    if (AdaptiveAnimationSpeed) RecalculateTimescale();
    // The playing cup stays in the queue until it is finished, so a size of 1 means no run is
    // under way; otherwise the current run reaches this cup by itself.
    if (_pendingCups.size() == 1) {
        // A run stopped in this frame still waits to see its cancellation; it goes now,
        // so it cannot clear the queue this cup has just started.
        _run.reset();
        _run.emplace(RunAnimation());
    }
}

// Timers count real frame time, not scaled time, and hold while paused. One may end slightly below
// zero, which RecalculateTimescale leaves out.
void SequenceBasedPouringAnimationBehaviour::Update() {
    if (_isAnimationPaused) return;
    const float delta = engine::Engine::Current().Time().deltaTime;
    for (float& timer : _cupPouringTimers)
        if (timer > 0) timer -= delta;
}

void SequenceBasedPouringAnimationBehaviour::SetPause(bool isPaused) {
    _isAnimationPaused = isPaused;
    for (const auto& sequence : _cupAnimationSequences) sequence->SetPause(isPaused);
}

void SequenceBasedPouringAnimationBehaviour::ClearQueue() {
    _pendingCups.clear();
    std::fill(_cupPouringTimers.begin(), _cupPouringTimers.end(), 0.0f);
}

// Cancelling comes first so that waiting runs see it. The run keeps its own reference to the
// source, so dropping the member here does not invalidate its token.
void SequenceBasedPouringAnimationBehaviour::StopPouring() {
    if (_animationCancellationToken) _animationCancellationToken->Cancel();
    _animationCancellationToken.reset();
    for (const auto& sequence : _cupAnimationSequences) sequence->StopAnimation();
    ClearQueue();
}

void SequenceBasedPouringAnimationBehaviour::RecalculateTimescale() {
    if (_pendingCups.empty()) return;
    float expected = 0;
    for (int cup : _pendingCups)
        for (const auto& sequence : _cupAnimationSequences)
            if (sequence->CupIndex == cup) expected += sequence->GetAnimationExpectedTime();
    float left = 0;
    for (float timer : _cupPouringTimers)
        if (timer > 0) left += timer;
    // No dozered time left to fit into: keep the speed the queue has.
    if (left <= 0) return;
    // Total animation time still to play, divided by the mean time left per queued cup. Two cups
    // expecting 3 seconds each, with 2 and 4 seconds left, give 6 / (6 / 2) = 2, double speed. The
    // scale goes to every sequence, so cups queued later start with it too.
    _timeScale = expected / (left / static_cast<float>(_pendingCups.size()));
    for (const auto& sequence : _cupAnimationSequences) sequence->SetTimeScale(_timeScale);
}

engine::Task<void> SequenceBasedPouringAnimationBehaviour::RunAnimation() {
    try {
        if (_animationCancellationToken) _animationCancellationToken->Cancel();
        auto source = std::make_shared<engine::CancellationTokenSource>();
        _animationCancellationToken = source;
        while (!_pendingCups.empty()) {
            const int index = _pendingCups.front();
            engine::Task<void> play = _cupAnimationSequences[static_cast<size_t>(index)]->Play(source->Token());
            co_await play;
            // Play returns normally after a cancellation, so it has to be detected here. Comparing
            // the sources also catches a run whose source was dropped or replaced while it waited.
            if (_animationCancellationToken != source || source->IsCancellationRequested()) {
                ClearQueue();
                co_return;
            }
            // The cup leaves the queue only now, and its timer is zeroed so that a cup finished
            // early adds no spare time to the next recalculation.
            _pendingCups.pop_front();
            _cupPouringTimers[static_cast<size_t>(index)] = 0;
            if (AdaptiveAnimationSpeed && !_pendingCups.empty()) RecalculateTimescale();
        }
        // Clears only this run's own source, never one that belongs to a newer run.
        if (_animationCancellationToken == source) _animationCancellationToken.reset();
    } catch (...) {
        Log::TraceException(std::current_exception(), true);
    }
}

void SequenceBasedPouringAnimationBehaviour::OnDestroy() {
    if (_animationCancellationToken) _animationCancellationToken->Cancel();
    _animationCancellationToken.reset();
    // The run goes before the sequences because its suspended coroutine is still inside one of
    // them.
    _run.reset();
    _cupAnimationSequences.clear();
}

}  // namespace Dozered::Kitchen::View
