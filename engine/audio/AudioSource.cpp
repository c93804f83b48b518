/*
 * Runs a source's play state and tells the current output about each change. The source keeps its
 * own clock, advanced by Update, and that clock decides when a clip ends, not the output. State is
 * set before the output is told, so the output sees the new state when it looks at the source.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"

namespace engine::audio {

void AudioSource::Play() {
    // A restart reaches the output as a stop followed by a play.
    if (_playing) Stop();
    _playing = true;
    _paused = false;
    _time = 0;
    AudioBackend::Current().Played(*this);
}

void AudioSource::Stop() {
    if (!_playing) return;
    _playing = false;
    _paused = false;
    _time = 0;
    AudioBackend::Current().Stopped(*this);
}

void AudioSource::Pause() {
    if (!_playing || _paused) return;
    _paused = true;
    AudioBackend::Current().Paused(*this);
}

void AudioSource::UnPause() {
    if (!_playing || !_paused) return;
    _paused = false;
    AudioBackend::Current().Resumed(*this);
}

void AudioSource::Update() {
    if (!_playing || _paused) return;
    const float length = _clip ? _clip->length : 0;
    // The absolute value makes a negative pitch run the clock forward too.
    _time += Engine::Current().Time().unscaledDeltaTime * std::fabs(_pitch);
    if (_time < length) {
        AudioBackend::Current().Changed(*this);
        return;
    }
    // Carries the overshoot over: 2.2 seconds into a 2 second clip becomes 0.2. Without a clip or
    // a length the source stops here even when it loops, which also keeps fmod from dividing by
    // zero.
    if (_loop && length > 0) {
        _time = std::fmod(_time, length);
        AudioBackend::Current().Changed(*this);
    }
    else
        Stop();
}

std::shared_ptr<Component> AudioSource::Clone() const {
    // The copy shares the clip and mixer group but starts out stopped, as the output was never
    // told of it.
    auto copy = std::make_shared<AudioSource>(*this);
    copy->_playing = false;
    copy->_paused = false;
    copy->_time = 0;
    return copy;
}

}  // namespace engine::audio
