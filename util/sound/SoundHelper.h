#pragma once

#include "util/sound/SoundId.h"

namespace Dozered::Utils::Sound {

// How game code plays sounds and changes the music volume. Every call does
// nothing while no sound manager is alive (scenes and tests without one);
// playing calls start loading the sound's clips first, so the first play of a
// clip not loaded yet may be silent: Prepare ahead, or use the pooled form,
// which plays once the clip is there.
class SoundHelper {
public:
    static void Prepare(const ::Dozered::Common::SoundId& id);
    static void PlaySound(const ::Dozered::Common::SoundId& id);
    static void PlaySoundDelayed(const ::Dozered::Common::SoundId& id, float seconds);
    static void PlaySoundRepeatable(const ::Dozered::Common::SoundId& id, int repeatCount, float duration);
    static void PlaySoundWithPitch(const ::Dozered::Common::SoundId& id, float duration);
    static void PlayByIdInPool(const ::Dozered::Common::SoundId& id, bool loop);
    static void StopByIdInPool(const ::Dozered::Common::SoundId& id, float duration);
    static void ChangeMusicVolume(float volume);
    static void ChangeMusicVolumeTemporary(float volume, float duration);
    static void PauseAll();
    static void UnPauseAll();
};

}  // namespace Dozered::Utils::Sound
