#pragma once

#include <memory>
#include <string>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Signal.h"

namespace engine::anim {

// The pose side of a skeleton, as far as game code touches it.
struct Skeleton {
    std::string skin;  // empty: the default skin
    float scaleX = 1;  // -1 shows it mirrored
    // Setup pose and applied state carry nothing without bones.
    void SetSlotsToSetupPose() {}
};

// What every skeletal component has, whether it draws in the scene or on a
// canvas: its data, animation state, skeleton and time scale. The state moves
// on by the frame's scaled time times TimeScale.
class SkeletonPlayer {
public:
    const std::shared_ptr<const SkeletonData>& Data() const { return _data; }
    bool Valid() const { return _state != nullptr; }
    // nullptr before the component has data.
    AnimationState* State() const { return _state.get(); }
    // Empty once the data is replaced (a new state) or the component is gone.
    std::weak_ptr<AnimationState> WeakState() const { return _state; }
    Skeleton& GetSkeleton() { return _skeleton; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale; }

    // The current state's Start and Complete, whichever state that is: they
    // stay connected when new data brings a new state.
    Signal<TrackEntry&> AnimationStarted;
    Signal<TrackEntry&> AnimationCompleted;

protected:
    SkeletonPlayer() = default;
    // A copy shares the data, never the state: it plays on its own.
    SkeletonPlayer(const SkeletonPlayer& other)
        : _data(other._data), _skeleton(other._skeleton), _timeScale(other._timeScale) {}
    SkeletonPlayer& operator=(const SkeletonPlayer&) = delete;

    // New data, or overwrite: a fresh state and skeleton (the old state's
    // subscribers are dropped with it); otherwise both stay. `owner` is the
    // component that holds this player: notifications stop when it is gone.
    void InitializePlayer(bool overwrite, std::weak_ptr<const void> owner);
    void SetPlayerData(std::shared_ptr<const SkeletonData> data) { _data = std::move(data); }
    // The current animation's name on track 0 ("idle" without one) and how far it is (0..1).
    std::string Status(float& progress) const;
    // The picture of the current animation on track 0 (of "idle" without one) under the skeleton's skin; null when it has none.
    std::shared_ptr<const Sprite> CurrentPicture() const;
    void Advance(float deltaTime);

private:
    std::shared_ptr<const SkeletonData> _data;
    std::shared_ptr<AnimationState> _state;
    Skeleton _skeleton;
    float _timeScale = 1;
};

}  // namespace engine::anim
