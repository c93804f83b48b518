#pragma once

#include <memory>
#include <vector>

#include "core/view/ViewSequence.h"
#include "core/view/ViewSound.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Dozered::Common {

enum class AnimSoundTriggerType { OnAnimationStarted = 0, OnAnimationEnded = 1 };
enum class AnimSoundSequenceType { PlayOnce = 0, Duster = 1, DusterWithoutFirstSound = 2, Sweeper = 3, Custom = 4 };

// Plays a sound at set times after an animation starts or ends.
class SkeletalAnimationSoundPlayer : public engine::Component {
public:
    using SoundId = ViewSound::SoundId;

    engine::Handle<engine::anim::SkeletonAnimation> Animation;
    AnimSoundTriggerType TriggerType = AnimSoundTriggerType::OnAnimationStarted;
    SoundId Sound;
    AnimSoundSequenceType SequenceType = AnimSoundSequenceType::Custom;
    // Seconds after the trigger, ascending; a preset sequence type replaces it.
    std::vector<float> PlaySoundSequence;

    static const std::vector<float>& PresetTimes(AnimSoundSequenceType type);

    // The times this player uses: its preset, or its own list for Custom.
    const std::vector<float>& Times() const;
    // Starts the sequence anew (the running one stops).
    void PlaySound();

    std::shared_ptr<engine::Component> Clone() const override;

protected:
    void OnEnable() override;
    void OnDisable() override { Unsubscribe(); }
    // The sounds of a destroyed object are not played.
    void OnDestroy() override { _sequence.Reset(); }

private:
    void Unsubscribe();

    ViewSequence _sequence;
    std::weak_ptr<engine::anim::SkeletonAnimation> _subscribedTo;
    engine::Signal<engine::anim::TrackEntry&>::Id _started = 0;
    engine::Signal<engine::anim::TrackEntry&>::Id _completed = 0;
};

}  // namespace Dozered::Common
