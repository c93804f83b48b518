/*
 * Keeps a tween's clock and turns it into render times within one loop. Advance and Complete lead
 * to MoveTo, which ends each passed loop, renders the current one and calls MarkComplete at the
 * end. Callbacks may kill the tween during a render, so _killed is tested again after such calls.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>

namespace engine::tween {

Tween& Tween::SetEase(Ease ease) {
    _ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    _loops = loops == 0 ? 1 : loops;
    _loopType = type;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    _unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    _autoKill = autoKill;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    _onComplete = std::move(callback);
    return *this;
}

float Tween::FullDuration() const {
    if (_loops < 0) return std::numeric_limits<float>::infinity();
    return _duration * static_cast<float>(_loops);
}

void Tween::Kill(bool complete) {
    if (_killed) return;
    if (complete) Complete(true);
    if (_killed) return;  // a completion callback may have killed it already
    _killed = true;
    OnKilled();
}

void Tween::Complete(bool withCallbacks) {
    if (_killed || _complete) return;
    // MoveTo would work towards an infinite FullDuration and leave _elapsed at infinity, so this
    // case renders the loop's end itself.
    if (_loops < 0) {
        // An endless tween completes the loop it is in.
        Render(InBackwardLoop() ? 0 : _duration, withCallbacks);
        if (_killed) return;
        MarkComplete(withCallbacks);
        return;
    }
    MoveTo(FullDuration(), withCallbacks);
}

void Tween::Advance(float delta) {
    if (_killed || _complete || !_playing) return;
    if (!TargetAlive()) {
        Kill();
        return;
    }
    MoveTo(_elapsed + delta * _timeScale, true);
}

void Tween::MoveTo(float elapsed, bool withCallbacks) {
    const float full = FullDuration();
    const float target = elapsed < full ? elapsed : full;
    const bool finished = target >= full;
    int loop = _loopIndex;
    float loopTime = _duration;
    if (_duration > 0 && !finished) {
        // With a duration of 2 and an elapsed time of 2.5, loop is 1 and loopTime 0.5; a yoyo
        // tween plays that loop backwards and renders 1.5.
        loop = static_cast<int>(std::floor(target / _duration));
        loopTime = target - static_cast<float>(loop) * _duration;
    } else if (finished && _loops > 0) {
        loop = _loops - 1;
    }
    // Every loop passed over in this step ends before the next begins.
    while (_loopIndex < loop) {
        Render(InBackwardLoop() ? 0 : _duration, withCallbacks);
        if (_killed) return;
        ++_loopIndex;
        Rewind();
    }
    _elapsed = target;
    Render(InBackwardLoop() ? _duration - loopTime : loopTime, withCallbacks);
    // A callback run by the render may already have completed the tween; without the _complete
    // test OnComplete would run twice.
    if (_killed || !finished || _complete) return;
    MarkComplete(withCallbacks);
}

void Tween::MarkComplete(bool withCallbacks) {
    // Set before the callback, so that Complete or Kill(true) called from inside it does not
    // complete the tween again.
    _complete = true;
    if (withCallbacks && _onComplete) _onComplete();
    if (_autoKill && !_inSequence) Kill();
}

void Tween::Restart() {
    _elapsed = 0;
    _loopIndex = 0;
    _complete = false;
    Rewind();
}

}  // namespace engine::tween
