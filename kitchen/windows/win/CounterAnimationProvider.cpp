/*
 * Animates a number on a text from its current value to a new one. PlayCounterIncreaseAnimation
 * starts the ticks, waits out the delay, then runs three tweens side by side: the count, which
 * goes through SetValue, the colour flash, which goes through ApplyGradient, and the scale punch.
 * _value is what they share: SetValue writes it, and both the tick count and the start of the
 * count tween are read from it.
 */
#include "kitchen/windows/win/CounterAnimationProvider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "kitchen/windows/win/WinWindowTweens.h"
#include "util/sound/SoundHelper.h"

namespace Dozered::Kitchen::Windows {

namespace {

// Infinity and NaN become "0", and the clamp keeps the cast within long long. In the default
// rounding mode 2.5 gives "2" and 3.5 gives "4".
std::string WholeText(float value) {
    if (!std::isfinite(value)) return "0";
    const double rounded = std::nearbyint(static_cast<double>(value));
    return std::to_string(static_cast<long long>(std::clamp(rounded, -9.0e18, 9.0e18)));
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

engine::Color Lerp(engine::Color a, engine::Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace

void CounterAnimationProvider::SetValue(float value) {
    _value = value;
    if (auto* text = CounterText.Get()) text->SetText(WholeText(value));
}

CounterAnimationProvider::Gradient CounterAnimationProvider::TransitGradient(const Gradient& start,
                                                                             const Gradient& finish, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {Lerp(start.topLeft, finish.topLeft, t), Lerp(start.topRight, finish.topRight, t),
            Lerp(start.bottomLeft, finish.bottomLeft, t), Lerp(start.bottomRight, finish.bottomRight, t)};
}

void CounterAnimationProvider::ApplyGradient(const Gradient& gradient) {
    if (auto* text = CounterText.Get()) {
        text->SetEnableVertexGradient(true);
        text->SetColorGradient(gradient);
    }
}

// The tween runs a plain 0 to 1 factor held in a shared float, since getter and setter are
// separate lambdas that must see the same number. Both gradients are captured by value, so
// changing the colour fields in mid-flash has no effect on it.
std::shared_ptr<engine::tween::Tween> CounterAnimationProvider::DoColorTransition(const Gradient& start,
                                                                                  const Gradient& finish,
                                                                                  float duration) {
    auto self = HandleAs<CounterAnimationProvider>();
    auto t = std::make_shared<float>(0.0f);
    return engine::tween::To([t] { return *t; },
                             [self, t, start, finish](float v) {
                                 *t = v;
                                 if (auto* counter = self.Get()) counter->ApplyGradient(TransitGradient(start, finish, v));
                             },
                             1.0f, duration);
}

void CounterAnimationProvider::PlayTicks(int repeatCount, float duration) {
    if (CounterSoundId) Utils::Sound::SoundHelper::PlaySoundRepeatable(*CounterSoundId, repeatCount, duration);
}

// One tick for each whole step between the shown and the new value: from 10 to 25 it asks for 15
// ticks within 0.4 seconds. The cap of 1.0e9 keeps the cast inside int.
void CounterAnimationProvider::PlaySfxRepeatable(int32_t newValue) {
    const float difference = std::fabs(static_cast<float>(newValue) - _value);
    const int count = std::isfinite(difference) ? static_cast<int>(std::fmin(difference, 1.0e9f)) : 0;
    PlayTicks(count, AnimationDuration);
}

engine::Task<> CounterAnimationProvider::PlayCounterIncreaseAnimation(int32_t newValue, float animationDelay) {
    const auto self = HandleAs<CounterAnimationProvider>();
    // Has to come before the count tween, which moves _value towards newValue and would shrink the
    // difference that sets the number of ticks.
    if (IsWithSound && Object() && Object()->ActiveInHierarchy()) PlaySfxRepeatable(newValue);
    auto delay = WinWindowTweens::Wait(animationDelay);
    co_await delay;
    // The component may be destroyed during the wait, so it is looked up again through the handle;
    // members must not be used through this after the first co_await.
    auto* counter = self.Get();
    if (!counter) co_return;

    auto count = engine::tween::To([self] { return self ? self->Value() : 0.0f; },
                                   [self](float v) {
                                       if (auto* c = self.Get()) c->SetValue(v);
                                   },
                                   static_cast<float>(newValue), AnimationDuration);
    auto colour = engine::tween::CreateSequence();
    // The steps add up to 0.1 + 0.1 + 0.2 = 0.4 seconds, the same as AnimationDuration, so the
    // flash ends with the count.
    colour->Append(counter->DoColorTransition(counter->DefaultColor, counter->IncreaseCounterColor, 0.1f))
        .AppendInterval(0.1f)
        .Append(counter->DoColorTransition(counter->IncreaseCounterColor, counter->DefaultColor, 0.2f));
    auto& transform = counter->GetTransform();
    // The punch starts from full size even if an earlier one left the scale elsewhere.
    transform.SetLocalScale({1, 1, 1});
    auto punch = engine::tween::CreateSequence();
    punch->Append(engine::tween::DOScale(transform, 0.8f, 0.1f))
        .Append(engine::tween::DOScale(transform, 1.2f, 0.1f))
        .Append(engine::tween::DOScale(transform, 0.96f, 0.2f))
        .Append(engine::tween::DOScale(transform, 1.0f, 0.2f));
    // All three tweens exist before the first await, so waiting for them in turn does not run them
    // in turn. The task ends with the longest, the punch, at 0.1 + 0.1 + 0.2 + 0.2 = 0.6 seconds
    // after the delay.
    auto countDone = WinWindowTweens::Await(count);
    co_await countDone;
    auto colourDone = WinWindowTweens::Await(colour);
    co_await colourDone;
    auto punchDone = WinWindowTweens::Await(punch);
    co_await punchDone;
}

}  // namespace Dozered::Kitchen::Windows
