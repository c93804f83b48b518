/*
 * Turns an animation's start or completion into a timed row of sounds. OnEnable connects one
 * handler to the chosen signal, the handler runs PlaySound, and PlaySound schedules a callback for
 * each entry of Times. Unsubscribe undoes the connection and also clears the way for a new one.
 */
#include "core/view/SkeletalAnimationSoundPlayer.h"

namespace Dozered::Common {

const std::vector<float>& SkeletalAnimationSoundPlayer::PresetTimes(AnimSoundSequenceType type) {
    static const std::vector<float> playOnce{0.0f};
    // Thirtieths of a second: 13/30 is about 0.43 seconds after the trigger.
    static const std::vector<float> duster{13.0f / 30.0f, 31.0f / 30.0f, 47.0f / 30.0f};
    static const std::vector<float> dusterWithoutFirst{31.0f / 30.0f, 47.0f / 30.0f};
    static const std::vector<float> sweeper{13.0f / 30.0f, 35.0f / 30.0f, 2.0f};
    static const std::vector<float> none;
    switch (type) {
        case AnimSoundSequenceType::PlayOnce: return playOnce;
        case AnimSoundSequenceType::Duster: return duster;
        case AnimSoundSequenceType::DusterWithoutFirstSound: return dusterWithoutFirst;
        case AnimSoundSequenceType::Sweeper: return sweeper;
        default: return none;
    }
}

const std::vector<float>& SkeletalAnimationSoundPlayer::Times() const {
    return SequenceType == AnimSoundSequenceType::Custom ? PlaySoundSequence : PresetTimes(SequenceType);
}

void SkeletalAnimationSoundPlayer::PlaySound() {
    engine::tween::Sequence& sequence = _sequence.Replace();
    // Copied so that the callbacks need neither this nor a later value of Sound.
    const SoundId sound = Sound;
    float previous = 0;
    for (const float time : Times()) {
        // Intervals are gaps between times: 13/30, 31/30 and 47/30 give waits of 13/30, 18/30 and
        // 16/30.
        sequence.AppendInterval(time - previous).AppendCallback([sound] { ViewSound::PlaySound(sound); });
        previous = time;
    }
}

void SkeletalAnimationSoundPlayer::OnEnable() {
    // Keeps a repeated enable from connecting twice.
    Unsubscribe();
    const auto animation = Animation.Lock();
    if (!animation) return;
    _subscribedTo = animation;
    const auto play = [this](engine::anim::TrackEntry&) { PlaySound(); };
    if (TriggerType == AnimSoundTriggerType::OnAnimationStarted)
        _started = animation->AnimationStarted.Connect(play);
    else
        _completed = animation->AnimationCompleted.Connect(play);
}

// Sounds already scheduled still play; only later triggers are cut off.
void SkeletalAnimationSoundPlayer::Unsubscribe() {
    // Also from an animation that is being destroyed in the same frame.
    if (const auto animation = _subscribedTo.lock()) {
        if (_started) animation->AnimationStarted.Disconnect(_started);
        if (_completed) animation->AnimationCompleted.Disconnect(_completed);
    }
    _subscribedTo.reset();
    _started = _completed = 0;
}

// Subscription and sequence are left out: with copied ids, the clone's Unsubscribe would
// disconnect the original's handler.
std::shared_ptr<engine::Component> SkeletalAnimationSoundPlayer::Clone() const {
    auto copy = std::make_shared<SkeletalAnimationSoundPlayer>();
    copy->SetEnabled(Enabled());
    copy->Animation = Animation;
    copy->TriggerType = TriggerType;
    copy->Sound = Sound;
    copy->SequenceType = SequenceType;
    copy->PlaySoundSequence = PlaySoundSequence;
    return copy;
}

}  // namespace Dozered::Common
