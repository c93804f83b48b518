/*
 * Builds ready-made tweens by pairing a getter and a setter with an end value and registering the
 * result through Playing. Transform tweens test the object's handle, component tweens go through
 * OfMember, and those on free getters have no such test. A Tweener reads its start value at its
 * first render, not when it is made here, so changes to the target in between still count.
 */
#include "engine/tween/Tweens.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::tween {
namespace {

// A tween of a scene object's value ends when the object goes. The target is
// reached through its handle, never a stale reference.
std::function<bool()> AliveWhile(GameObject& object) {
    // An empty function makes Tweener treat the target as always alive, so a tween on a template
    // is not ended by a handle test.
    if (object.IsTemplate()) return {};
    return [handle = object.GetHandle()] { return static_cast<bool>(handle); };
}

template <typename T>
std::shared_ptr<Tweener<T>> OfTransform(Transform& target, std::function<T(Transform&)> get,
                                        std::function<void(Transform&, const T&)> set, T end, float duration) {
    // The lambdas hold a plain pointer, which does not keep the transform alive. For a scene
    // object, the test from AliveWhile, made by Tweener before it reads or writes, keeps them off
    // a destroyed one.
    Transform* transform = &target;
    return Playing(std::make_shared<Tweener<T>>([transform, get] { return get(*transform); },
                                                [transform, set](const T& v) { set(*transform, v); }, end, duration,
                                                AliveWhile(target.Object())));
}

// The vertical axis of a vector value; the other two axes are left as they are.
std::shared_ptr<FloatTween> OfTransformY(Transform& target, Vector3 (Transform::*get)() const,
                                         void (Transform::*set)(Vector3), float end, float duration) {
    // The template argument is spelled out because T cannot be deduced from lambdas passed as
    // std::function parameters.
    return OfTransform<float>(
        target, [get](Transform& t) { return (t.*get)().y; },
        [get, set](Transform& t, const float& y) {
            // The vector is read afresh at each step, so another tween or script can move x and z
            // meanwhile. Keeping a copy from the start would undo their changes.
            Vector3 v = (t.*get)();
            v.y = y;
            (t.*set)(v);
        },
        end, duration);
}

}  // namespace

std::shared_ptr<Sequence> CreateSequence() { return Playing(std::make_shared<Sequence>()); }


// No alive test is passed, so the tween runs until it completes or is killed. Whatever the getter
// and setter refer to must last that long, or the caller must kill the tween first.
template <typename T>
std::shared_ptr<Tweener<T>> Through(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    return Playing(std::make_shared<Tweener<T>>(
        std::move(getter), [setter = std::move(setter)](const T& v) { setter(v); }, end, duration));
}

std::shared_ptr<FloatTween> To(std::function<float()> getter, std::function<void(float)> setter, float end,
                               float duration) {
    return Through<float>(std::move(getter), std::move(setter), end, duration);
}

// From 0 to 5, an eased share of 0.5 gives 2.5, set as 2; from 0 to 7 it gives 3.5, set as 4. The
// setter runs at each step, even when the whole number has not changed.
std::shared_ptr<IntTween> ToInt(std::function<int32_t()> getter, std::function<void(int32_t)> setter, int32_t end,
                                float duration) {
    return Through<int32_t>(std::move(getter), std::move(setter), end, duration);
}

std::shared_ptr<ColorTween> ToColor(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                                    float duration) {
    return Through<Color>(std::move(getter), std::move(setter), end, duration);
}

std::shared_ptr<Vector2Tween> ToVector2(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                                        Vector2 end, float duration) {
    return Through<Vector2>(std::move(getter), std::move(setter), end, duration);
}

std::shared_ptr<Sequence> DelayedCall(float delay, std::function<void()> callback, bool unscaledTime) {
    // The sequence is registered while still empty. With an engine it is first stepped in the next
    // frame, so the interval and callback are in place by then, and even a zero delay does not run
    // the callback inside this call.
    auto sequence = CreateSequence();
    sequence->AppendInterval(delay).AppendCallback(std::move(callback));
    sequence->SetUpdate(unscaledTime);
    return sequence;
}

// A duration of zero or less does not move the target at once: the first step does, setting the
// end exactly.
std::shared_ptr<VectorTween> DOMove(Transform& target, Vector3 end, float duration) {
    return OfTransform<Vector3>(
        target, [](Transform& t) { return t.Position(); }, [](Transform& t, const Vector3& v) { t.SetPosition(v); },
        end, duration);
}

std::shared_ptr<FloatTween> DOMoveY(Transform& target, float end, float duration) {
    return OfTransformY(target, &Transform::Position, &Transform::SetPosition, end, duration);
}

std::shared_ptr<VectorTween> DOLocalMove(Transform& target, Vector3 end, float duration) {
    return OfTransform<Vector3>(
        target, [](Transform& t) { return t.LocalPosition(); },
        [](Transform& t, const Vector3& v) { t.SetLocalPosition(v); }, end, duration);
}

std::shared_ptr<VectorTween> DOScale(Transform& target, Vector3 end, float duration) {
    return OfTransform<Vector3>(
        target, [](Transform& t) { return t.LocalScale(); }, [](Transform& t, const Vector3& v) { t.SetLocalScale(v); },
        end, duration);
}

// Each axis runs from its own start: a scale of (1, 3, 1) with end 2 grows on x and z while it
// shrinks on y.
std::shared_ptr<VectorTween> DOScale(Transform& target, float end, float duration) {
    return DOScale(target, Vector3{end, end, end}, duration);
}

std::shared_ptr<FloatTween> DOScaleY(Transform& target, float end, float duration) {
    return OfTransformY(target, &Transform::LocalScale, &Transform::SetLocalScale, end, duration);
}

std::shared_ptr<PunchTween> DOPunchScale(Transform& target, Vector3 punch, float duration, int vibrato,
                                         float elasticity) {
    // Built by hand because OfTransform only makes a Tweener, while a punch is a PunchTween with
    // its own settings. The shake and path below do the same, with the same plain pointer and
    // alive test.
    Transform* transform = &target;
    return Playing(std::make_shared<PunchTween>([transform] { return transform->LocalScale(); },
                                                [transform](const Vector3& v) { transform->SetLocalScale(v); }, punch,
                                                duration, vibrato, elasticity, AliveWhile(target.Object())));
}

// The seed defaults to 0, so objects shaken with equal settings get the same offsets. Give each
// its own seed to make them differ.
std::shared_ptr<ShakeTween> DOShakeScale(Transform& target, float duration, float strength, int vibrato,
                                         float randomness, bool fadeOut, uint32_t seed) {
    Transform* transform = &target;
    return Playing(std::make_shared<ShakeTween>([transform] { return transform->LocalScale(); },
                                                [transform](const Vector3& v) { transform->SetLocalScale(v); },
                                                Vector3{strength, strength, strength}, duration, vibrato, randomness,
                                                fadeOut, seed, AliveWhile(target.Object())));
}

// The waypoints are taken by value and moved into the tween, so the caller's vector can change
// afterwards. They are world positions, as the getter and setter use Position.
std::shared_ptr<PathTween> DOPath(Transform& target, std::vector<Vector3> waypoints, float duration, int resolution,
                                  PathType type) {
    Transform* transform = &target;
    return Playing(std::make_shared<PathTween>([transform] { return transform->Position(); },
                                               [transform](const Vector3& v) { transform->SetPosition(v); },
                                               std::move(waypoints), duration, resolution,
                                               AliveWhile(target.Object()), type));
}

std::shared_ptr<FloatTween> DORotate(Transform& target, float endDegrees, float duration) {
    return OfTransform<float>(
        target, [](Transform& t) { return t.RotationZ(); },
        [](Transform& t, const float& world) {
            // Only the local angle is written, so the parents' share is taken off first: with a
            // world angle of 50 and a local one of 20 the parents give 30, and a world value of 90
            // is set as local 60. Working it out at each step follows a parent that turns during
            // the tween.
            const float parent = t.RotationZ() - t.LocalRotationZ();
            t.SetLocalRotationZ(world - parent);
        },
        endDegrees, duration);
}

std::shared_ptr<FloatTween> DOLocalRotate(Transform& target, float endDegrees, float duration) {
    return OfTransform<float>(
        target, [](Transform& t) { return t.LocalRotationZ(); },
        [](Transform& t, const float& v) { t.SetLocalRotationZ(v); }, endDegrees, duration);
}

// Interpolate blends alpha along with the colour, so end must carry the alpha wanted at the
// finish.
std::shared_ptr<ColorTween> DOColor(ui::Text& target, Color end, float duration) {
    return OfMember<Color, ui::Text>(target, &ui::Text::GetColor, &ui::Text::SetColor, end, duration);
}

std::shared_ptr<ColorTween> DOColor(render::Renderer& target, Color end, float duration) {
    return OfMember<Color, render::Renderer>(target, &render::Renderer::GetColor, &render::Renderer::SetColor, end,
                                                duration);
}

// The duration is fixed whatever the distance: a fade to 0 takes as long from 0.5 as from 1.
std::shared_ptr<FloatTween> DOFade(ui::Text& target, float end, float duration) {
    return OfMember<float, ui::Text>(target, &ui::Text::Alpha, &ui::Text::SetAlpha, end, duration);
}

// Nothing here limits the amount: with a curve that overshoots, the setter can receive values
// beyond the start or end. The same holds for the volume below.
std::shared_ptr<FloatTween> DOFillAmount(ui::Image& target, float end, float duration) {
    return OfMember<float, ui::Image>(target, &ui::Image::FillAmount, &ui::Image::SetFillAmount, end, duration);
}

std::shared_ptr<FloatTween> DOFade(audio::AudioSource& target, float end, float duration) {
    return OfMember<float, audio::AudioSource>(target, &audio::AudioSource::Volume,
                                                  &audio::AudioSource::SetVolume, end, duration);
}

}  // namespace engine::tween
