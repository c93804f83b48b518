#include "core/view/SkeletalAnimationSoundPlayer.h"

namespace Dozered::Common {

const std::vector<float>& SkeletalAnimationSoundPlayer::PresetTimes(AnimSoundSequenceType type) {
    static const std::vector<float> playOnce{0.0f};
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
    const SoundId sound = Sound;
    float previous = 0;
    for (const float time : Times()) {
        sequence.AppendInterval(time - previous).AppendCallback([sound] { ViewSound::PlaySound(sound); });
        previous = time;
    }
}

void SkeletalAnimationSoundPlayer::OnEnable() {
    Unsubscribe();
    engine::anim::SkeletonAnimation* animation = Animation.Get();
    if (!animation) return;
    const auto state = animation->WeakState().lock();
    if (!state) return;
    _state = state;
    const auto play = [this](engine::anim::TrackEntry&) { PlaySound(); };
    if (TriggerType == AnimSoundTriggerType::OnAnimationStarted)
        _started = state->Start.Connect(play);
    else
        _completed = state->Complete.Connect(play);
}

void SkeletalAnimationSoundPlayer::Unsubscribe() {
    if (const auto state = _state.lock()) {
        if (_started) state->Start.Disconnect(_started);
        if (_completed) state->Complete.Disconnect(_completed);
    }
    _state.reset();
    _started = _completed = 0;
}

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
