#include "core/view/SkeletalAnimationSoundPlayer.h"

#include "engine/async/OperationCanceledException.h"
#include "engine/async/Waits.h"

namespace Dozered::Common {

namespace {

std::function<void(const SkeletalAnimationSoundPlayer::SoundId&)>& Player() {
    static std::function<void(const SkeletalAnimationSoundPlayer::SoundId&)> play;
    return play;
}

}  // namespace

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

void SkeletalAnimationSoundPlayer::SetSoundPlayer(std::function<void(const SoundId&)> play) {
    Player() = std::move(play);
}

const std::vector<float>& SkeletalAnimationSoundPlayer::Times() const {
    return SequenceType == AnimSoundSequenceType::Custom ? PlaySoundSequence : PresetTimes(SequenceType);
}

void SkeletalAnimationSoundPlayer::PlaySound() {
    Stop();
    _sequence = std::make_shared<engine::CancellationTokenSource>();
    RunSequence(Times(), Sound, _sequence->Token()).Forget();
}

void SkeletalAnimationSoundPlayer::Stop() {
    if (_sequence) _sequence->Cancel();
    _sequence.reset();
}

engine::Task<> SkeletalAnimationSoundPlayer::RunSequence(std::vector<float> times, SoundId sound,
                                                         engine::CancellationToken token) {
    try {
        float previous = 0;
        for (const float time : times) {
            const float wait = time - previous;
            previous = time;
            if (wait > 0)
                co_await engine::Delay(std::chrono::duration<double>(wait), engine::DelayType::GameTime, token);
            if (const auto& play = Player()) play(sound);
        }
    } catch (const engine::OperationCanceledException&) {
    }
}

}  // namespace Dozered::Common
