#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/Color.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/PunchTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweener.h"

namespace engine {
class Component;
namespace ui {
class Image;
class Text;
}  // namespace ui
namespace audio {
class AudioSource;
}
namespace render {
class Renderer;
}
}  // namespace engine

// Ready-made tweens of the engine's values. Each is playing when returned
// (stepped by the current engine); put it into a sequence to play it there.
namespace engine::tween {

using FloatTween = Tweener<float>;
using IntTween = Tweener<int32_t>;
using ColorTween = Tweener<Color>;
using Vector2Tween = Tweener<Vector2>;
using VectorTween = Tweener<Vector3>;

// Hands a made tween to the current engine's tween manager and returns it.
template <typename T>
std::shared_ptr<T> Playing(std::shared_ptr<T> tween) {
    TweenManager::Current().Add(tween);
    return tween;
}

// A new empty sequence, playing.
std::shared_ptr<Sequence> CreateSequence();
// Any float value, through a getter and a setter.
std::shared_ptr<FloatTween> To(std::function<float()> getter, std::function<void(float)> setter, float end,
                               float duration);
// Any whole number (halves rounded to even), colour or 2D value.
std::shared_ptr<IntTween> ToInt(std::function<int32_t()> getter, std::function<void(int32_t)> setter, int32_t end,
                                float duration);
std::shared_ptr<ColorTween> ToColor(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                                    float duration);
std::shared_ptr<Vector2Tween> ToVector2(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                                        Vector2 end, float duration);
// Runs the callback after the delay (scaled time unless unscaledTime).
std::shared_ptr<Sequence> DelayedCall(float delay, std::function<void()> callback, bool unscaledTime = false);

// Position: world (DOMove) or local (DOLocalMove); one axis of the world position.
std::shared_ptr<VectorTween> DOMove(Transform& target, Vector3 end, float duration);
std::shared_ptr<FloatTween> DOMoveY(Transform& target, float end, float duration);
std::shared_ptr<VectorTween> DOLocalMove(Transform& target, Vector3 end, float duration);
// Local scale: all three axes, the same factor on every axis, or the vertical one.
std::shared_ptr<VectorTween> DOScale(Transform& target, Vector3 end, float duration);
std::shared_ptr<VectorTween> DOScale(Transform& target, float end, float duration);
std::shared_ptr<FloatTween> DOScaleY(Transform& target, float end, float duration);
// A punch of the local scale (see PunchTween).
std::shared_ptr<PunchTween> DOPunchScale(Transform& target, Vector3 punch, float duration, int vibrato = 10,
                                         float elasticity = 1);
// A shake of the local scale, the same strength on every axis (see ShakeTween).
std::shared_ptr<ShakeTween> DOShakeScale(Transform& target, float duration, float strength = 1, int vibrato = 10,
                                         float randomness = 90, bool fadeOut = true, uint32_t seed = 0);
// The world position along a path through the waypoints (see PathTween).
std::shared_ptr<PathTween> DOPath(Transform& target, std::vector<Vector3> waypoints, float duration,
                                  int resolution = 10, PathType type = PathType::CatmullRom);
// The z rotation in degrees: world (DORotate) or local (DOLocalRotate); no
// wrapping, so 0 to 360 turns once.
std::shared_ptr<FloatTween> DORotate(Transform& target, float endDegrees, float duration);
std::shared_ptr<FloatTween> DOLocalRotate(Transform& target, float endDegrees, float duration);
// Colour of a label or of a sprite or other renderer.
std::shared_ptr<ColorTween> DOColor(ui::Text& target, Color end, float duration);
std::shared_ptr<ColorTween> DOColor(render::Renderer& target, Color end, float duration);
// A UI rectangle's anchored position and size delta: any component with
// AnchoredPosition/SetAnchoredPosition or SizeDelta/SetSizeDelta (Vector2).
template <typename RectLike>
std::shared_ptr<Vector2Tween> DOAnchorPos(RectLike& target, Vector2 end, float duration);
template <typename RectLike>
std::shared_ptr<Vector2Tween> DOSizeDelta(RectLike& target, Vector2 end, float duration);
// A shake of a UI rectangle's anchored position (see ShakeTween); snapping
// keeps it on whole units.
template <typename RectLike>
std::shared_ptr<ShakeTween> DOShakeAnchorPos(RectLike& target, float duration, Vector2 strength, int vibrato = 10,
                                             float randomness = 90, bool snapping = false, bool fadeOut = true,
                                             uint32_t seed = 0);
// Alpha of a label, fill of an image, volume of an audio source.
std::shared_ptr<FloatTween> DOFade(ui::Text& target, float end, float duration);
std::shared_ptr<FloatTween> DOFillAmount(ui::Image& target, float end, float duration);
std::shared_ptr<FloatTween> DOFade(audio::AudioSource& target, float end, float duration);

// A tween of a component's value through its getter and setter, ending with the component.
template <typename T, typename C>
std::shared_ptr<Tweener<T>> OfMember(C& target, T (C::*get)() const, void (C::*set)(T), T end, float duration) {
    Handle<C> handle = target.template HandleAs<C>();
    return Playing(std::make_shared<Tweener<T>>(
        [handle, get] { return ((*handle).*get)(); }, [handle, set](const T& v) { ((*handle).*set)(v); }, end,
        duration, [handle] { return static_cast<bool>(handle); }));
}

template <typename RectLike>
std::shared_ptr<Vector2Tween> DOAnchorPos(RectLike& target, Vector2 end, float duration) {
    return OfMember<Vector2, RectLike>(target, &RectLike::AnchoredPosition, &RectLike::SetAnchoredPosition, end,
                                       duration);
}

template <typename RectLike>
std::shared_ptr<Vector2Tween> DOSizeDelta(RectLike& target, Vector2 end, float duration) {
    return OfMember<Vector2, RectLike>(target, &RectLike::SizeDelta, &RectLike::SetSizeDelta, end, duration);
}

template <typename RectLike>
std::shared_ptr<ShakeTween> DOShakeAnchorPos(RectLike& target, float duration, Vector2 strength, int vibrato,
                                             float randomness, bool snapping, bool fadeOut, uint32_t seed) {
    Handle<RectLike> handle = target.template HandleAs<RectLike>();
    return Playing(std::make_shared<ShakeTween>(
        [handle] {
            const Vector2 p = handle->AnchoredPosition();
            return Vector3{p.x, p.y, 0};
        },
        [handle, snapping](const Vector3& v) {
            Vector2 p{v.x, v.y};
            if (snapping) p = {std::round(p.x), std::round(p.y)};
            handle->SetAnchoredPosition(p);
        },
        Vector3{strength.x, strength.y, 0}, duration, vibrato, randomness, fadeOut, seed,
        [handle] { return static_cast<bool>(handle); }));
}

}  // namespace engine::tween
