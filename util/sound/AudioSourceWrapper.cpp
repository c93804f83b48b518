#include "util/sound/AudioSourceWrapper.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace Dozered::Utils {

void AudioSourceWrapper::Awake() {
    _source = Object()->GetComponent<engine::audio::AudioSource>();
    if (!_source) _source = &Object()->AddComponent<engine::audio::AudioSource>();
}

void AudioSourceWrapper::SetClip(std::shared_ptr<engine::audio::AudioClip> clip, float clipVolume) {
    _clipVolume = clipVolume;
    _source->SetClip(std::move(clip));
    Apply();
}

float AudioSourceWrapper::GetChangeVolumeDuration(float volume) const {
    return std::fabs(volume - _sourceVolume) / ChangeVolumeSpeed;
}

void AudioSourceWrapper::ChangeVolume(float volume) {
    _changeFrom = _sourceVolume;
    _changeTo = volume;
    _changeDuration = GetChangeVolumeDuration(volume);
    _changeLeft = _changeDuration;
    if (_changeLeft <= 0) {
        _sourceVolume = volume;
        Apply();
    }
}

void AudioSourceWrapper::Update() {
    if (_changeLeft <= 0) return;
    _changeLeft -= engine::Engine::Current().Time().deltaTime;
    const float t = _changeLeft <= 0 ? 1 : 1 - _changeLeft / _changeDuration;
    _sourceVolume = _changeFrom + (_changeTo - _changeFrom) * t;
    Apply();
}

void AudioSourceWrapper::Apply() { _source->SetVolume(_sourceVolume * _clipVolume); }

}  // namespace Dozered::Utils
