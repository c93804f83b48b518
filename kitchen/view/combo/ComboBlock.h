/*
 * Keeps the step and the animation settings behind the combo number. During play SetupStepText
 * writes the current step and UpdateViewScale only animates, while IsMegaComboActive derives the
 * style from the stored step, so the labels and ComboView's flame follow the same value. Init has
 * to come first, since it subscribes to step events and puts the step back to -1.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "kitchen/play/KitchenEvents.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/events/EventManager.h"
#include "kitchen/view/combo/MultilayerTextGradientColorChanger.h"
#include "util/skeletal/SkeletalAnimationWrapper.h"
#include "util/tween/TweenHelper.h"
#include "util/wrappers/TextWrapper.h"

namespace Dozered::Kitchen::View {

// The x-number of the combo: appears at a chain's second item (x2), bounces
// and shifts its colour on each further item and turns to the mega style
// from the tenth, counting again from x1.
class ComboBlock : public engine::Component {
public:
    using TextWrapper = Utils::ComponentWrappers::TextWrapper;
    static constexpr int32_t MinVisibleCombo = 2;
    // Zero-based, so step 9 is the tenth item; the regular label ends at x9 and the mega label
    // takes over from there.
    static constexpr int32_t MegaStartStep = 9;

    engine::Handle<TextWrapper> StepText;
    engine::Handle<TextWrapper> MegaComboStepText;
    engine::Handle<TextWrapper> ComboText;
    engine::Handle<TextWrapper> MegaComboText;
    engine::Handle<engine::ui::CanvasGroup> ComboTextCanvasGroup;
    engine::Handle<Utils::ComponentWrappers::Skeletal::SkeletalAnimationWrapper> MegaAppearanceEffect;
    engine::Handle<MultilayerTextGradientColorChanger> ColorChanger;

    float ComboAppearanceDuration = 0.2f;
    float ComboAppearanceScaleIn = 1.25f;
    float ComboAppearanceScaleInDuration = 0.2f;
    float ComboAppearanceScaleOut = 1.0f;
    float ComboAppearanceScaleOutDuration = 0.17f;
    float MegaAppearanceScaleIn = 1.5f;
    float MegaAppearanceScaleInDuration = 0.2f;
    float MegaAppearanceScaleOut = 1.0f;
    float MegaAppearanceScaleOutDuration = 0.17f;
    // Bounce of an ordinary step: overshoot to 1.2, dip to 0.95, rest at 1.0. The last value is
    // the size the block keeps until the next step, so it should match the two ScaleOut values.
    float ComboBoundInFirst = 1.2f;
    float ComboBoundInFirstDuration = 0.16f;
    float ComboBoundOutFirst = 0.95f;
    float ComboBoundOutFirstDuration = 0.16f;
    float ComboBoundInSecond = 1.0f;
    float ComboBoundInSecondDuration = 0.16f;

    void Init();
    void SetupStepText(int32_t step, bool withAnimation);
    int32_t CurrentStep() const { return _currentStep; }
    bool IsMegaComboActive() const { return _currentStep >= MegaStartStep; }
    void UpdateViewScale(int32_t step);

    void OnDestroy() override;
    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<ComboBlock>(*this); }

private:
    void ApplyStepTextType();
    void ApplyCaptionType();
    void ShiftColor(bool reset);
    std::shared_ptr<engine::tween::Tween> ScaleTo(float scale, float duration, engine::tween::Ease ease);

    // -1 means no step yet; a chain's last step stays here until SetupStepText or Init writes
    // another.
    int32_t _currentStep = -1;
    Utils::TweenHelper::SequencePtr _textSequence;
    // Separate from the text sequence, so replacing one animation leaves the other alone.
    Utils::TweenHelper::SequencePtr _scaleSequence;
    QF::Events::Action<Events::ComboStepChanged> _onStep;
};

}  // namespace Dozered::Kitchen::View
