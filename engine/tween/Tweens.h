#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/PunchTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/ShakeTween.h"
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
}  // namespace engine

// Ready-made tweens of the engine's values. Each is playing when returned
// (stepped by the current engine); put it into a sequence to play it there.
namespace engine::tween {

using FloatTween = Tweener<float>;
using VectorTween = Tweener<Vector3>;

// A new empty sequence, playing.
std::shared_ptr<Sequence> CreateSequence();
// Any float value, through a getter and a setter.
std::shared_ptr<FloatTween> To(std::function<float()> getter, std::function<void(float)> setter, float end,
                               float duration);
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
// The world position along a curve through the waypoints (see PathTween).
std::shared_ptr<PathTween> DOPath(Transform& target, std::vector<Vector3> waypoints, float duration,
                                  int resolution = 10);
// Alpha of a label, fill of an image, volume of an audio source.
std::shared_ptr<FloatTween> DOFade(ui::Text& target, float end, float duration);
std::shared_ptr<FloatTween> DOFillAmount(ui::Image& target, float end, float duration);
std::shared_ptr<FloatTween> DOFade(audio::AudioSource& target, float end, float duration);

}  // namespace engine::tween
