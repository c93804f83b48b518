#pragma once

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "util/wrappers/BaseWrapper.h"

namespace Dozered::Utils {

// An audio source whose volume is a source volume times a clip volume, the
// source volume changing smoothly at a fixed speed (music fades). Like every
// wrapper it owns one tween sequence and shows and hides with its rest scale.
class AudioSourceWrapper : public ComponentWrappers::BaseWrapper<engine::audio::AudioSource> {
public:
    static constexpr float ChangeVolumeSpeed = 3.0f;  // volume units a second

    engine::audio::AudioSource& Source() const { return *_source; }
    bool IsPlaying() const { return _source->IsPlaying(); }
    bool Loop() const { return _source->Loop(); }
    void SetLoop(bool loop) { _source->SetLoop(loop); }
    void Play() { _source->Play(); }
    void Pause() { _source->Pause(); }
    void UnPause() { _source->UnPause(); }
    void Stop() { _source->Stop(); }
    float SourceVolume() const { return _sourceVolume; }
    float ClipVolume() const { return _clipVolume; }

    void SetClip(std::shared_ptr<engine::audio::AudioClip> clip, float clipVolume);
    // Replaces a running change, starting from the volume reached.
    void ChangeVolume(float volume);
    float GetChangeVolumeDuration(float volume) const;
    bool IsChangingVolume() const { return _changeLeft > 0; }

protected:
    void Awake() override;
    void Update() override;
    // Source volume = source volume x clip volume.
    virtual void RecalculateVolume();

private:
    engine::audio::AudioSource* _source = nullptr;
    float _sourceVolume = 1, _clipVolume = 1;
    float _changeFrom = 1, _changeTo = 1, _changeLeft = 0, _changeDuration = 0;
};

// An ambient loop: a third volume factor (silent until set) and a stereo pan.
class AtmosphereAudioSourceWrapper : public AudioSourceWrapper {
public:
    float AtmosphereVolume() const { return _atmosphereVolume; }
    void SetAtmosphereVolume(float volume, float pan);

protected:
    void RecalculateVolume() override;

private:
    float _atmosphereVolume = 0;
};

}  // namespace Dozered::Utils
