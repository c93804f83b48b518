#pragma once

#include "engine/core/Signal.h"

namespace engine::anim {

// The time of a particle effect stand-in: started from nought, one round of
// Duration seconds after another while it loops, else one round, after which
// it stops by itself and raises Stopped.
class ParticleClock {
public:
    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    void Play() {
        _playing = true;
        _time = 0;
    }
    void Stop() {
        if (!_playing) return;
        _playing = false;
        Stopped.Emit();
    }
    bool IsPlaying() const { return _playing; }
    // Seconds since it was started.
    float Time() const { return _time; }
    // How far it is through the current round, 0 .. 1.
    float Progress() const;

    Signal<> Stopped;

protected:
    ParticleClock() = default;
    // A copy keeps the settings, stopped.
    ParticleClock(const ParticleClock& other)
        : _duration(other._duration), _loop(other._loop), _playOnAwake(other._playOnAwake) {}
    ParticleClock& operator=(const ParticleClock&) = delete;
    ~ParticleClock() = default;

    // Moves on by `seconds` of scaled time while playing.
    void Advance(float seconds) {
        if (!_playing) return;
        _time += seconds;
        if (!_loop && _time >= _duration) Stop();
    }

private:
    float _duration = 1;
    bool _loop = false;
    bool _playOnAwake = false;
    bool _playing = false;
    float _time = 0;
};

inline float ParticleClock::Progress() const {
    if (_duration <= 0) return 1;
    const float rounds = _time / _duration;
    if (!_loop) return rounds < 0 ? 0 : (rounds > 1 ? 1 : rounds);
    return rounds - static_cast<float>(static_cast<long long>(rounds));
}

}  // namespace engine::anim
