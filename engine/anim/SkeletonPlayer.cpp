/*
 * Builds and steps the animation state of a skeletal component and tells what track 0 is playing.
 * The state's signals are passed on through the player's own, so listeners need not reconnect when
 * it is replaced. The status and the picture are read from the same track entry, and both fall
 * back to "idle" without one.
 */
#include "engine/anim/SkeletonPlayer.h"

namespace engine::anim {

void SkeletonPlayer::InitializePlayer(bool overwrite, std::weak_ptr<const void> owner) {
    if (_state && !overwrite) return;
    _state = _data ? std::make_shared<AnimationState>(_data) : nullptr;
    // The skin and scale go back to their defaults along with the state, also when there is no
    // data.
    _skeleton = Skeleton{};
    if (!_state) return;
    // Through a weak reference: whoever still holds the state may outlive the component.
    _state->Start.Connect([this, owner](TrackEntry& entry) {
        // The lock also keeps the component alive until its handlers have returned.
        if (const auto alive = owner.lock()) AnimationStarted.Emit(entry);
    });
    _state->Complete.Connect([this, owner](TrackEntry& entry) {
        if (const auto alive = owner.lock()) AnimationCompleted.Emit(entry);
    });
}

std::string SkeletonPlayer::Status(float& progress) const {
    progress = 0;
    const TrackEntry* entry = _state ? _state->GetCurrent(0) : nullptr;
    if (!entry) return "idle";
    const float end = entry->AnimationEnd();
    // Half a second into a 2-second animation gives 0.25. One without length counts as finished,
    // which avoids a division by zero.
    progress = end > 0 ? entry->AnimationTime() / end : 1.0f;
    return entry->GetAnimation().name;
}

std::shared_ptr<const Sprite> SkeletonPlayer::CurrentPicture() const {
    if (!_data) return nullptr;
    const TrackEntry* entry = _state ? _state->GetCurrent(0) : nullptr;
    const Animation* animation = _data->FindAnimation(entry ? entry->GetAnimation().name : "idle");
    return animation ? animation->PictureFor(_skeleton.skin) : nullptr;
}

void SkeletonPlayer::Advance(float deltaTime) {
    // Held by a local: an event handler may replace the state meanwhile.
    if (const auto state = _state) state->Update(deltaTime * _timeScale);
}

}  // namespace engine::anim
