#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Tween.h"

namespace engine::tween {

// Tweens one value from where it stands when the tween first runs (inside a
// sequence: when the sequence reaches it) to an end value.
template <typename T>
class Tweener : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    // alive tells whether the target still exists; none means it always does.
    Tweener(Getter getter, Setter setter, T end, float duration, std::function<bool()> alive = {})
        : Tween(duration), _get(std::move(getter)), _set(std::move(setter)), _end(end), _alive(std::move(alive)) {}

    const T& EndValue() const { return _end; }
    // The value it starts from, once it has run.
    const T& StartValue() const { return _start; }

protected:
    void Render(float loopTime, bool) override {
        if (!TargetAlive()) return;
        if (!_started) {
            _start = _get();
            _started = true;
        }
        const float duration = Duration();
        // The end is set exactly, not as start plus a rounded change.
        if (loopTime >= duration) {
            _set(_end);
            return;
        }
        const float eased = Evaluate(GetEase(), loopTime / duration);
        _set(_start + (_end - _start) * eased);
    }
    bool TargetAlive() const override { return !_alive || _alive(); }

private:
    Getter _get;
    Setter _set;
    T _end;
    T _start{};
    bool _started = false;
    std::function<bool()> _alive;
};

}  // namespace engine::tween
