/*
 * Plays clips through one audio source whose volume is the product of a fading source volume and
 * the clip's own volume. ChangeVolume sets up a linear fade and Update advances it by frame time.
 * The atmosphere variant multiplies in a further factor.
 */
#include "util/sound/AudioSourceWrapper.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace Dozered::Utils {

void AudioSourceWrapper::Awake() {
    BaseWrapper::Awake();  // the rest scale
    _source = Object()->GetComponent<engine::audio::AudioSource>();
    if (!_source) _source = &Object()->AddComponent<engine::audio::AudioSource>();
}

void AudioSourceWrapper::SetClip(std::shared_ptr<engine::audio::AudioClip> clip, float clipVolume) {
    _clipVolume = clipVolume;
    _source->SetClip(std::move(clip));
    RecalculateVolume();
}

float AudioSourceWrapper::GetChangeVolumeDuration(float volume) const {
    return std::fabs(volume - _sourceVolume) / ChangeVolumeSpeed;
}

void AudioSourceWrapper::ChangeVolume(float volume) {
    // Starts from the volume reached so far, so a new change in the middle of a fade doesn't jump.
    _changeFrom = _sourceVolume;
    _changeTo = volume;
    _changeDuration = GetChangeVolumeDuration(volume);
    _changeLeft = _changeDuration;
    // Update ignores a change with no time left, so a target equal to the present volume is
    // applied here.
    if (_changeLeft <= 0) {
        _sourceVolume = volume;
        RecalculateVolume();
    }
}

void AudioSourceWrapper::Update() {
    if (_changeLeft <= 0) return;
    // For a fade from 0 to 1 over 2 s with 0.5 s left, the volume is 1 - 0.5 / 2 = 0.75.
    _changeLeft -= engine::Engine::Current().Time().deltaTime;
    // The change ends exactly on its target, so a change to it again is at once.
    _sourceVolume = _changeLeft <= 0 ? _changeTo
                                     : _changeFrom + (_changeTo - _changeFrom) * (1 - _changeLeft / _changeDuration);
    RecalculateVolume();
}

void AudioSourceWrapper::RecalculateVolume() { _source->SetVolume(_sourceVolume * _clipVolume); }

void AtmosphereAudioSourceWrapper::SetAtmosphereVolume(float volume, float pan) {
    _atmosphereVolume = volume;
    Source().SetPanStereo(pan);
    RecalculateVolume();
}

void AtmosphereAudioSourceWrapper::RecalculateVolume() {
    // The base call writes the plain product afresh, so the factor below is applied once and
    // doesn't build up over repeated calls.
    AudioSourceWrapper::RecalculateVolume();
    Source().SetVolume(Source().Volume() * _atmosphereVolume);
}

}  // namespace Dozered::Utils
