#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Component.h"

namespace engine::audio {

// Plays one clip at a time through the current audio output. A clip that does
// not loop ends by itself after its length (divided by the pitch) of real
// time; sound is not slowed by the game's time scale.
class AudioSource : public Component {
public:
    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<AudioClip> clip) { _clip = std::move(clip); }
    float Volume() const { return _volume; }
    void SetVolume(float volume) { _volume = volume < 0 ? 0 : (volume > 1 ? 1 : volume); }
    // Pitch changes how fast the clip's time runs here; the desktop mixer
    // plays every clip at its own speed (it has no resampling per channel).
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch) { _pitch = pitch; }
    // Stereo pan, -1 left to 1 right.
    float PanStereo() const { return _pan; }
    void SetPanStereo(float pan) { _pan = pan < -1 ? -1 : (pan > 1 ? 1 : pan); }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    const std::shared_ptr<AudioMixerGroup>& OutputAudioMixerGroup() const { return _group; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) { _group = std::move(group); }

    // The source's volume scaled by its mixer group chain.
    float EffectiveVolume() const { return _group ? _volume * _group->EffectiveVolume() : _volume; }

    // Starts the clip from its beginning (restarts a playing one).
    void Play();
    void Stop();
    // Holds a playing clip where it is; UnPause goes on from there. A paused
    // source is not playing.
    void Pause();
    void UnPause();
    bool IsPlaying() const { return _playing && !_paused; }
    bool IsPaused() const { return _playing && _paused; }
    // Seconds into the clip.
    float Time() const { return _time; }

    std::shared_ptr<Component> Clone() const override;

protected:
    void Update() override;
    void OnDisable() override { Stop(); }

private:
    std::shared_ptr<AudioClip> _clip;
    std::shared_ptr<AudioMixerGroup> _group;
    float _volume = 1;
    float _pitch = 1;
    bool _loop = false;
    float _pan = 0;
    bool _playing = false;
    bool _paused = false;
    float _time = 0;
};

}  // namespace engine::audio
