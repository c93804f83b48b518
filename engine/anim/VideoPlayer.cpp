/*
 * Runs the states and the clock of a video. Prepare only raises a flag, which the next Update
 * settles as prepared or failed; time counts from a later Update, while the video is both prepared
 * and playing. Stop drops the preparation, so the next Play prepares again.
 */
#include "engine/anim/VideoPlayer.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace engine::anim {

double VideoPlayer::Length() const { return _clip ? _clip->length : (_url.empty() ? 0 : _urlLength); }

void VideoPlayer::Prepare() {
    _prepared = false;
    _preparing = true;
}

void VideoPlayer::Play() {
    // A preparation already under way is left to finish, and Update counts no time until then.
    if (!_prepared && !_preparing) Prepare();
    _playing = true;
}

void VideoPlayer::Stop() {
    _playing = false;
    _prepared = false;
    _preparing = false;
    _time = 0;
}

void VideoPlayer::Update() {
    if (_preparing) {
        _preparing = false;
        if (_failure || !HasSource()) {
            const std::string message = _failure.value_or("no video source");
            // Cleared before the signal, so the message fails one attempt only and a handler that
            // calls Play or Prepare is not overruled afterwards.
            _failure.reset();
            _playing = false;
            ErrorReceived.Emit(*this, message);
            return;
        }
        _prepared = true;
        PrepareCompleted.Emit(*this);
        return;
    }
    if (!_playing || !_prepared) return;
    _time += Engine::Current().Time().unscaledDeltaTime;
    const double length = Length();
    if (_time < length) return;
    // A looping video of length 0 ends like one that does not loop, which keeps fmod from dividing
    // by zero.
    if (_loop && length > 0) {
        // Keeps the overshoot: 10.5 seconds in a video of 10 go on at 0.5.
        _time = std::fmod(_time, length);
        LoopPointReached.Emit(*this);
        return;
    }
    _time = length;
    _playing = false;
    LoopPointReached.Emit(*this);
}

std::shared_ptr<Component> VideoPlayer::Clone() const {
    // Built new instead of copied, so the time, the playing and prepared flags, a pending failure
    // and the signals' subscribers stay behind.
    auto copy = std::make_shared<VideoPlayer>();
    copy->SetEnabled(Enabled());
    copy->_url = _url;
    copy->_clip = _clip;
    copy->_urlLength = _urlLength;
    copy->_loop = _loop;
    return copy;
}

}  // namespace engine::anim
