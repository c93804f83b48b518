#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"

namespace Dozered::Common {

enum class AnimSoundTriggerType { OnAnimationStarted = 0, OnAnimationEnded = 1 };
enum class AnimSoundSequenceType { PlayOnce = 0, Duster = 1, DusterWithoutFirstSound = 2, Sweeper = 3, Custom = 4 };

// Plays a sound at set times after an animation starts or ends.
class SkeletalAnimationSoundPlayer : public engine::Component {
public:
    using SoundId = std::string;

    AnimSoundTriggerType TriggerType = AnimSoundTriggerType::OnAnimationStarted;
    SoundId Sound;
    AnimSoundSequenceType SequenceType = AnimSoundSequenceType::Custom;
    // Seconds after the trigger, ascending; a preset sequence type replaces it.
    std::vector<float> PlaySoundSequence;

    static const std::vector<float>& PresetTimes(AnimSoundSequenceType type);
    // How the sound reaches the speakers.
    static void SetSoundPlayer(std::function<void(const SoundId&)> play);

    // The times this player uses: its preset, or its own list for Custom.
    const std::vector<float>& Times() const;
    // Starts the sequence anew (the running one stops).
    void PlaySound();

    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }
    std::shared_ptr<engine::Component> Clone() const override {
        return std::make_shared<SkeletalAnimationSoundPlayer>(*this);
    }

private:
    void Stop();
    static engine::Task<> RunSequence(std::vector<float> times, SoundId sound, engine::CancellationToken token);

    std::shared_ptr<engine::CancellationTokenSource> _sequence;
};

}  // namespace Dozered::Common
