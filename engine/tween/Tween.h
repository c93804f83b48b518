#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/tween/Ease.h"

namespace engine::tween {

enum class LoopType { Restart, Yoyo };

class Sequence;
class TweenManager;

// A timed change: a value tween (Tweener) or a timeline of tweens (Sequence).
// A tween plays as soon as it is made and is stepped by the engine's frame loop
// in the update phase, from the frame after the one that made it, in scaled
// time unless SetUpdate(true) asks for unscaled time. Once complete it is
// killed (unless auto-kill is off); a killed tween never changes anything again.
// A tween whose target object was destroyed is killed without its callbacks.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease ease);
    // loops < 0 loops for ever; 0 and 1 play once.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetUpdate(bool unscaledTime);
    Tween& SetAutoKill(bool autoKill);
    // Speed of the tween's own time when the frame loop steps it (0 holds it still).
    Tween& SetTimeScale(float scale) {
        _timeScale = scale < 0 ? 0 : scale;
        return *this;
    }
    float TimeScale() const { return _timeScale; }
    Tween& OnComplete(std::function<void()> callback);
    // A label for diagnostics; empty unless set.
    Tween& SetId(std::string id) {
        _id = std::move(id);
        return *this;
    }
    const std::string& Id() const { return _id; }

    Ease GetEase() const { return _ease; }
    // One loop.
    float Duration() const { return _duration; }
    // The whole tween's length, loops included; infinity when it loops for ever.
    float FullDuration() const;
    // Time passed in the tween, all loops together.
    float Elapsed() const { return _elapsed; }
    bool IsUnscaled() const { return _unscaled; }
    bool IsActive() const { return !_killed; }
    bool IsPlaying() const { return !_killed && _playing && !_complete; }
    bool IsComplete() const { return _complete; }
    bool IsInSequence() const { return _inSequence; }

    void Play() { _playing = true; }
    void Pause() { _playing = false; }
    // Stops the tween for good; with complete, it first jumps to its end (callbacks included).
    void Kill(bool complete = false);
    // Jumps to the end state; the callbacks on the way and OnComplete run only withCallbacks.
    // A tween that loops for ever ends its current loop.
    void Complete(bool withCallbacks = true);

    // Moves the tween on by delta seconds (the frame loop and sequences call this).
    void Advance(float delta);

protected:
    explicit Tween(float duration) : _duration(duration < 0 ? 0 : duration) {}

    // Shows the state at this time of one loop (0 to Duration()).
    virtual void Render(float loopTime, bool withCallbacks) = 0;
    // A new loop begins from its start.
    virtual void Rewind() {}
    // False once whatever the tween changes is gone.
    virtual bool TargetAlive() const { return true; }
    virtual void OnKilled() {}

    void SetDuration(float duration) { _duration = duration; }

private:
    friend class Sequence;
    friend class TweenManager;

    void MoveTo(float elapsed, bool withCallbacks);
    // A yoyo tween plays its odd loops from end to start.
    bool InBackwardLoop() const { return _loopType == LoopType::Yoyo && _loopIndex % 2 == 1; }
    // Marks the end reached: OnComplete, then the auto-kill of a tween outside a sequence.
    void MarkComplete(bool withCallbacks);
    // Back to its start, to be played again inside a looping sequence.
    void Restart();

    float _duration;
    float _elapsed = 0;
    float _timeScale = 1;
    int _loops = 1;
    int _loopIndex = 0;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = Ease::OutQuad;
    bool _unscaled = false;
    bool _autoKill = true;
    bool _playing = true;
    bool _complete = false;
    bool _killed = false;
    bool _inSequence = false;
    int64_t _addedFrame = -1;
    std::function<void()> _onComplete;
    std::string _id;
};

}  // namespace engine::tween
