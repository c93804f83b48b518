#pragma once

#include <memory>
#include <string>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/render/Renderer.h"

namespace engine::anim {

// The pose side of a skeleton, as far as game code touches it.
struct Skeleton {
    std::string skin;  // empty: the default skin
    float scaleX = 1;  // -1 shows it mirrored
    // Setup pose and applied state carry nothing without bones.
    void SetSlotsToSetupPose() {}
};

// A skeletal animation on a scene object: its data, state and skeleton. The
// state moves on in every Update by the frame's scaled time times TimeScale.
// It draws its stand-in: a labelled shape of Size units with the current
// animation's name (track 0) and its progress.
class SkeletonAnimation : public render::Renderer {
public:
    const std::shared_ptr<const SkeletonData>& Data() const { return _data; }
    // New data, or overwrite: a fresh state and skeleton (the old state's
    // subscribers are dropped with it). The same data otherwise keeps both.
    void SetData(std::shared_ptr<const SkeletonData> data) {
        _data = std::move(data);
        Initialize(true);
    }
    void Initialize(bool overwrite);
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

    // Whether the animations it is given in a scene loop.
    bool Loop = false;

    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size) { _size = size; }
    void Submit(render::RenderContext& context) const override;

    std::shared_ptr<Component> Clone() const override;

protected:
    void Update() override;

private:
    std::shared_ptr<const SkeletonData> _data;
    std::shared_ptr<AnimationState> _state;
    Skeleton _skeleton;
    float _timeScale = 1;
    Vector2 _size{1.5f, 1.5f};
};

}  // namespace engine::anim
