/*
 * Forwards game code's sound requests to the live sound manager. The play calls go through Caching
 * first, which also runs the manager's one-time setup, so they work even before its Start;
 * stopping, pausing and volume calls go straight through.
 */
#include "util/sound/SoundHelper.h"

#include "util/sound/SoundManager.h"

namespace Dozered::Utils::Sound {

using Manager::SoundManager;

namespace {
SoundManager* Live() { return SoundManager::Instance(); }
}  // namespace

void SoundHelper::Prepare(const ::Dozered::Common::SoundId& id) {
    if (auto* m = Live()) m->Caching(id);
}

void SoundHelper::PlaySound(const ::Dozered::Common::SoundId& id) {
    if (auto* m = Live()) {
        // Every variant of the id is requested, because Play then picks one at random.
        m->Caching(id);
        m->Play(id);
    }
}

void SoundHelper::PlaySoundDelayed(const ::Dozered::Common::SoundId& id, float seconds) {
    if (auto* m = Live()) {
        // The clip is looked up when the delay ends, so the load has that long to finish.
        m->Caching(id);
        m->PlayDelayed(id, seconds);
    }
}

void SoundHelper::PlaySoundRepeatable(const ::Dozered::Common::SoundId& id, int repeatCount, float duration) {
    if (auto* m = Live()) {
        m->Caching(id);
        m->PlayRepeatable(id, repeatCount, duration);
    }
}

void SoundHelper::PlaySoundWithPitch(const ::Dozered::Common::SoundId& id, float duration) {
    if (auto* m = Live()) {
        m->Caching(id);
        m->PlayWithPitch(id, duration);
    }
}

void SoundHelper::PlayByIdInPool(const ::Dozered::Common::SoundId& id, bool loop) {
    if (auto* m = Live()) {
        m->Caching(id);
        m->PlayBySoundIdInPool(id, loop);
    }
}

void SoundHelper::StopByIdInPool(const ::Dozered::Common::SoundId& id, float duration) {
    // No Caching here, so a stop never starts a load.
    if (auto* m = Live()) m->StopAllEmittersBySoundIdInPool(id, duration);
}

void SoundHelper::ChangeMusicVolume(float volume) {
    if (auto* m = Live()) m->ChangeMusicVolume(volume);
}

void SoundHelper::ChangeMusicVolumeTemporary(float volume, float duration) {
    if (auto* m = Live()) m->ChangeMusicVolumeTemporary(volume, duration);
}

void SoundHelper::PauseAll() {
    if (auto* m = Live()) m->Pause();
}

void SoundHelper::UnPauseAll() {
    if (auto* m = Live()) m->UnPause();
}

}  // namespace Dozered::Utils::Sound
