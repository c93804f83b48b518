#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "values/DarividIvuDov.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "foundation/events/EventBus.h"
#include "foundation/logging/Log.h"
#include "util/wrappers/BaseWrapper.h"

namespace Dozered::Utils::ComponentWrappers::Skeletal {

// The one door game code goes through to a skeletal animation component T on
// the same object: play, queue, rewind, pause, time scale, skin and flip, with
// OnStartAnimation and OnCompleteAnimation. OnCompleteAnimation passes on the
// first completion after each play or set-up only (a looping animation
// completes at the end of every loop). Every call that needs the animation
// state logs "AnimationState is null" and does nothing without one. Like
// every wrapper it owns one tween sequence and shows and hides with the
// object's rest scale.
template <typename T>
class BaseAnimationWrapper : public BaseWrapper<T> {
public:
    QF::Events::EventBus<> OnCompleteAnimation;
    QF::Events::EventBus<> OnStartAnimation;

    // The wrapped component, found on the object on first use.
    T* Animation() { return this->Value(); }

    virtual engine::anim::AnimationState* AnimationState() = 0;
    virtual float TimeScale() = 0;
    virtual void SetTimeScale(float scale) = 0;
    virtual engine::anim::Skeleton* Skeleton() = 0;
    virtual std::shared_ptr<const engine::anim::SkeletonData> SkeletalDataAsset() = 0;
    virtual void SetSkeletalDataAsset(std::shared_ptr<const engine::anim::SkeletonData> data) = 0;
    virtual void SetupSortingLayer(const std::string& layerName, int order) = 0;
    // Attaches the completion handler once (the leaves initialise their component first).
    virtual void Initialize(bool overwrite) {
        (void)overwrite;
        engine::anim::AnimationState* state = AnimationState();
        if (!state) return;
        DetachCompletion();
        _completionState = StateHandle();
        _completion = state->Complete.Connect([this](engine::anim::TrackEntry&) {
            DetachCompletion();
            OnCompleteAnimation.Fire();
        });
    }

    void SetupSkeletalData(std::shared_ptr<const engine::anim::SkeletonData> data) {
        if (data == SkeletalDataAsset()) return;
        SetSkeletalDataAsset(std::move(data));
        Initialize(true);
    }

    void SetupAnimation(const std::string& name, bool loop, int track = 0) {
        Initialize(false);
        if (auto* state = CheckedState()) state->SetAnimation(track, name, loop);
    }

    void AddAnimation(const std::string& name, bool loop, int track = 0, float delay = 0) {
        Initialize(false);
        if (auto* state = CheckedState()) state->AddAnimation(track, name, loop, delay);
    }

    void PlayAnimation(const std::string& name, bool loop, int track = 0) {
        Initialize(false);
        if (name.empty()) return;
        SetupAnimation(name, loop, track);
        RewindToStartFrame(0);
        OnStartAnimation.Fire();
    }

    void PlayFirstAnimation(bool loop, int track = 0) {
        Initialize(false);
        const auto data = SkeletalDataAsset();
        if (data && !data->animations.empty()) PlayAnimation(data->animations.front().name, loop, track);
    }

    void SetupSkin(const std::string& skinName) {
        engine::anim::Skeleton* skeleton = Skeleton();
        if (!skeleton || skeleton->skin == skinName) return;
        Initialize(false);
        skeleton->skin = skinName;
        skeleton->SetSlotsToSetupPose();
    }

    void SetupFlip(bool flip) {
        Initialize(false);
        if (engine::anim::Skeleton* skeleton = Skeleton()) skeleton->scaleX = flip ? -1.0f : 1.0f;
    }

    void RewindToStartFrame(int track = 0) {
        Initialize(false);
        if (auto* entry = CurrentEntry(track)) entry->SetTrackTime(entry->AnimationStart());
    }

    void RewindToEndFrame(int track = 0) {
        if (auto* entry = CurrentEntry(track)) entry->SetTrackTime(entry->AnimationEnd());
    }

    void RewindToTime(float time, int track = 0) {
        if (auto* entry = CurrentEntry(track)) entry->SetTrackTime(std::clamp(time, 0.0f, GetMaxTime(track)));
    }

    // Seconds into the current entry of the track; -1 without one.
    float GetCurrentTime(int track = 0) {
        auto* entry = CurrentEntry(track);
        return entry ? entry->TrackTime() : -1.0f;
    }

    float GetMaxTime(int track = 0) {
        auto* entry = CurrentEntry(track);
        return entry ? entry->AnimationEnd() - entry->AnimationStart() : -1.0f;
    }

    // A pause keeps the time scale from before the first one for the resume;
    // resuming at time zero counts as a start.
    void SetupPause(bool pause) {
        if (pause) {
            if (!_timeScaleCached) {
                _timeScaleCache = TimeScale();
                _timeScaleCached = true;
            }
            SetTimeScale(0);
            return;
        }
        if (!_timeScaleCached) return;
        if (std::fabs(GetCurrentTime(0)) < 1e-6f) OnStartAnimation.Fire();
        _timeScaleCached = false;
        SetTimeScale(_timeScaleCache);
    }

    void SetupTimeScale(float scale) {
        _timeScaleCache = scale;
        SetTimeScale(scale);
    }

    void ClearTracks() {
        if (auto* state = CheckedState()) state->ClearTracks();
    }

    void OnDestroy() override {
        BaseWrapper<T>::OnDestroy();
        OnCompleteAnimation.CleanUp();
        DetachCompletion();
    }

protected:
    // The state the completion handler is attached to, to detach it from the
    // same one after new data brought another.
    virtual std::weak_ptr<engine::anim::AnimationState> StateHandle() = 0;

    engine::anim::AnimationState* CheckedState() {
        engine::anim::AnimationState* state = AnimationState();
        if (!state) QF::Utils::Logger::Log::TraceError(DarividIvuDov::Gameplay, "AnimationState is null");
        return state;
    }

private:
    engine::anim::TrackEntry* CurrentEntry(int track) {
        engine::anim::AnimationState* state = CheckedState();
        return state ? state->GetCurrent(track) : nullptr;
    }

    void DetachCompletion() {
        if (auto attached = _completionState.lock(); attached && _completion) attached->Complete.Disconnect(_completion);
        _completion = 0;
        _completionState.reset();
    }

    float _timeScaleCache = 1.0f;
    bool _timeScaleCached = false;
    uint64_t _completion = 0;
    std::weak_ptr<engine::anim::AnimationState> _completionState;
};

// The state, time scale, skeleton and data of both skeletal components (the
// scene's and the canvas's), which share their player.
template <typename T>
class SkeletonPlayerWrapper : public BaseAnimationWrapper<T> {
public:
    engine::anim::AnimationState* AnimationState() override {
        T* animation = this->Animation();
        return animation ? animation->State() : nullptr;
    }
    float TimeScale() override {
        T* animation = this->Animation();
        return animation ? animation->TimeScale() : 1.0f;
    }
    void SetTimeScale(float scale) override {
        if (T* animation = this->Animation()) animation->SetTimeScale(scale);
    }
    engine::anim::Skeleton* Skeleton() override {
        T* animation = this->Animation();
        return animation ? &animation->GetSkeleton() : nullptr;
    }
    std::shared_ptr<const engine::anim::SkeletonData> SkeletalDataAsset() override {
        T* animation = this->Animation();
        return animation ? animation->Data() : nullptr;
    }
    void SetSkeletalDataAsset(std::shared_ptr<const engine::anim::SkeletonData> data) override {
        if (T* animation = this->Animation()) animation->SetData(std::move(data));
    }

protected:
    std::weak_ptr<engine::anim::AnimationState> StateHandle() override {
        T* animation = this->Animation();
        return animation ? animation->WeakState() : std::weak_ptr<engine::anim::AnimationState>();
    }
};

}  // namespace Dozered::Utils::ComponentWrappers::Skeletal
