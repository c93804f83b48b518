#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Transform.h"
#include "engine/render/Color.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

// The value a share t of the way from a to b (t may leave 0..1 on curves
// that overshoot). Whole numbers round halves to even.
template <typename T>
T Interpolate(const T& a, const T& b, float t) {
    return a + (b - a) * t;
}
inline int32_t Interpolate(const int32_t& a, const int32_t& b, float t) {
    const double v = std::nearbyint(static_cast<double>(a) + (static_cast<double>(b) - a) * t);
    if (!std::isfinite(v)) return b;
    // An overshooting curve never leaves the type's range.
    return static_cast<int32_t>(std::clamp(v, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)));
}
inline Color Interpolate(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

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
        _set(Interpolate(_start, _end, eased));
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
