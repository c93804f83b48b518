/*
 * Declares the two messages shown over the win window and the base they share. The owner fills the
 * public handles, calls PlayTextAnimation with the content and awaits the task. ResetView returns
 * a message to its hidden, transparent start, and each PlayTextAnimation calls it first, so a
 * message can be played again.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kitchen/windows/widgets/BasicInOutAnimationEffect.h"
#include "util/localization/behaviours/LocaleTextDynamic.h"
#include "util/sound/SoundId.h"

namespace Dozered::Kitchen::Windows {

// What both bonus messages share: a dimming layer and a glow behind a text root.
class WinWindowMessageBase : public engine::Component {
public:
    engine::Handle<engine::ui::Image> BackgroundImage;
    // The built-in layout leaves this empty, and the animations run without a glow in that case.
    engine::Handle<::Dozered::Common::UI::SkeletalGraphicsInOutEffect> TextBackgroundGlowAnimation;
    engine::Handle<engine::GameObject> TextRoot;

protected:
    // White rather than black at zero alpha, so a tween to or from white changes the alpha alone.
    static constexpr engine::Color TransparentColor() { return {1, 1, 1, 0}; }
    // The dimming layer to 0.6, held, then back to 0.
    engine::Task<> PlayBlackoutAnimation(float holdSeconds);
    // A scale tween of an object (or of nothing) and a colour tween of a label together.
    static engine::Task<> PlayTextAnimation(engine::GameObject* scaled, float endScale, engine::ui::Text* coloured,
                                            engine::Color endColor, float duration,
                                            std::optional<engine::tween::Ease> ease = std::nullopt);
    // Returns null when there is no object to scale.
    static std::shared_ptr<engine::tween::Tween> Scale(engine::GameObject* object, float end, float duration);
    void ResetBase();
};

// The two-line message over the dimmed window: an amount and a caption.
class WinWindowBonusMessageAnimationProvider : public WinWindowMessageBase {
public:
    engine::Handle<engine::ui::Text> UpperLine;
    engine::Handle<engine::GameObject> UpperLineCoinIcon;
    engine::Handle<engine::ui::Text> LowerLine;
    // In the layout this sits on the LowerLine label itself. It is given a text id, while
    // UpperLine is given finished text.
    engine::Handle<QF::Localization::Behaviours::LocaleTextDynamic> LowerLineLocalization;

    // Hides the base's static function of the same name, so code in this class has to call that
    // one with the base's name in front. The strings come by value because they must outlast the
    // caller's during the waits.
    engine::Task<> PlayTextAnimation(std::string upperLine, std::string lowerLineTextId, std::string showSfx,
                                     bool showCoinIcon);
    void ResetView();

    std::shared_ptr<engine::Component> Clone() const override {
        return std::make_shared<WinWindowBonusMessageAnimationProvider>(*this);
    }

private:
    engine::Task<> PlayTextRootAnimation();
    engine::Task<> PlayTextLineAnimation(engine::Handle<engine::ui::Text> line, float initialDelaySec,
                                         float outDurationSec);
    void ResetTextLine(engine::ui::Text* line);
};

// The prestige bonus percent, counted up trophy by trophy.
class WinWindowPrestigeBonusMessageAnimationProvider : public WinWindowMessageBase {
public:
    engine::Handle<engine::ui::Text> TextLine;
    // A clone copies the pointer, so both messages share one SoundId. Null means no counting
    // sound.
    std::shared_ptr<::Dozered::Common::SoundId> CounterSound = std::make_shared<::Dozered::Common::SoundId>("WinWindow_PrestigeMultShow", "Common");

    bool IsAnimationSkippingEnabled() const { return _isAnimationSkippingEnabled; }
    // The flag is read again while the message plays, so setting it midway cuts the count short at
    // the next bounce.
    void SetIsAnimationSkippingEnabled(bool value) { _isAnimationSkippingEnabled = value; }

    // A trophiesCount of zero or less shows nothing and never runs the callback.
    engine::Task<> PlayTextAnimation(int32_t trophiesCount, int32_t totalPercentBonus,
                                     std::function<void()> outAnimationStartCallback);
    void ResetView();

    std::shared_ptr<engine::Component> Clone() const override {
        return std::make_shared<WinWindowPrestigeBonusMessageAnimationProvider>(*this);
    }

protected:
    // The count-up sound lasting `duration` seconds.
    virtual void PlayCounterSound(float duration);

private:
    engine::Task<> PlayInAnimation();
    engine::Task<> PlayOutAnimation();
    engine::Task<> PlayTextMultiplierRefreshAnimation(int32_t trophiesCount, int32_t step);
    engine::Task<> PlayPercentUpdateBounceAnimation(int32_t newPercent, float duration);
    void ShowPercent(int32_t percent);

    bool _isAnimationSkippingEnabled = false;
};

}  // namespace Dozered::Kitchen::Windows
