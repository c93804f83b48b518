#pragma once

#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/TextLayout.h"
#include "util/sound/SoundId.h"

namespace Dozered::Kitchen::Windows {

// An animated number: it counts up with a colour flash, a scale punch and a
// repeated tick sound.
class CounterAnimationProvider : public engine::Component {
public:
    using Gradient = engine::text::VertexGradient;
    static constexpr float AnimationDuration = 0.4f;

    engine::Handle<engine::ui::Text> CounterText;
    Gradient DefaultColor{engine::Color::White(), engine::Color::White(), engine::Color::White(), engine::Color::White()};
    Gradient IncreaseCounterColor{{1, 0.85f, 0.2f, 1}, {1, 0.85f, 0.2f, 1}, {1, 0.6f, 0.1f, 1}, {1, 0.6f, 0.1f, 1}};
    bool IsWithSound = true;
    std::shared_ptr<::Dozered::Common::SoundId> CounterSoundId = std::make_shared<::Dozered::Common::SoundId>("WinWindow_CoinsAddText", "Common");

    float Value() const { return _value; }
    // Shows the value at once, halves to even.
    void SetValue(float value);
    void ForceSetCounter(int32_t value) { SetValue(static_cast<float>(value)); }

    engine::Task<> PlayCounterIncreaseAnimation(int32_t newValue, float animationDelay);
    void PlaySfxRepeatable(int32_t newValue);

    // Each corner channel from start towards finish by t (clamped to 0..1).
    static Gradient TransitGradient(const Gradient& start, const Gradient& finish, float t);

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<CounterAnimationProvider>(*this); }

protected:
    // The tick sound, `repeatCount` times within `duration` seconds.
    virtual void PlayTicks(int repeatCount, float duration);

private:
    std::shared_ptr<engine::tween::Tween> DoColorTransition(const Gradient& start, const Gradient& finish, float duration);
    void ApplyGradient(const Gradient& gradient);

    float _value = 0;
};

}  // namespace Dozered::Kitchen::Windows
