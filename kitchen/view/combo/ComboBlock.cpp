/*
 * Drives the combo number through two independent tween sequences, one for the digits and one for
 * the scale. ComboStepChanged events reach UpdateViewScale, which picks the appear, mega or bounce
 * animation, while ComboView calls SetupStepText to store the step and write the text. The stored
 * step, not the event's, decides between regular and mega labels. Init subscribes to the events,
 * and OnDestroy drops the subscription and both sequences.
 */
#include "kitchen/view/combo/ComboBlock.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Dozered::Kitchen::View {

using engine::tween::Ease;
using QF::Events::EventManager;
using Utils::TweenHelper;

namespace {

template <typename T>
void SetActive(const engine::Handle<T>& component, bool active) {
    if (component && component->Object()) component->Object()->SetActive(active);
}

}  // namespace

void ComboBlock::Init() {
    _textSequence = TweenHelper::ResetSequence(_textSequence, true, false);
    _currentStep = -1;
    ApplyStepTextType();
    UpdateViewScale(-1);
    // Dropping the old handler first lets Init run again without leaving a second one behind.
    EventManager::Unsubscribe(_onStep);
    _onStep = QF::Events::Action<Events::ComboStepChanged>(
        [this](const Events::ComboStepChanged& e) { UpdateViewScale(e.Step); });
    EventManager::Subscribe<Events::ComboStepChanged>(this, _onStep);
}

void ComboBlock::ApplyStepTextType() {
    SetActive(StepText, !IsMegaComboActive());
    SetActive(MegaComboStepText, IsMegaComboActive());
}

void ComboBlock::ApplyCaptionType() {
    SetActive(ComboText, !IsMegaComboActive());
    SetActive(MegaComboText, IsMegaComboActive());
}

void ComboBlock::ShiftColor(bool reset) {
    if (ColorChanger) ColorChanger->SetTextColor(reset);
}

std::shared_ptr<engine::tween::Tween> ComboBlock::ScaleTo(float scale, float duration, Ease ease) {
    auto tween = engine::tween::DOScale(GetTransform(), scale, duration);
    tween->SetEase(ease);
    return tween;
}

void ComboBlock::UpdateViewScale(int32_t step) {
    _scaleSequence = TweenHelper::ReplaceSequence(this, _scaleSequence, false, false);
    ApplyCaptionType();
    // Steps -1 and 0 collapse the block to zero scale at once and leave the fresh sequence empty.
    if (step < 1) {
        ApplyCaptionType();
        GetTransform().SetLocalScale({0, 0, 0});
        return;
    }
    auto& sequence = *_scaleSequence;
    if (step == 1) {
        ShiftColor(true);
        if (ComboTextCanvasGroup) {
            auto fade = engine::tween::OfMember<float, engine::ui::CanvasGroup>(
                *ComboTextCanvasGroup, &engine::ui::CanvasGroup::Alpha, &engine::ui::CanvasGroup::SetAlpha, 1.0f,
                ComboAppearanceDuration);
            fade->SetEase(Ease::InCubic);
            sequence.Join(fade);
        }
        // Fade and first scale both start at time 0 and the appended scale then settles, so the
        // defaults take 0.2 + 0.17 = 0.37 s.
        sequence.Join(ScaleTo(ComboAppearanceScaleIn, ComboAppearanceScaleInDuration, Ease::OutCubic));
        sequence.Append(ScaleTo(ComboAppearanceScaleOut, ComboAppearanceScaleOutDuration, Ease::OutCubic));
    } else if (step == MegaStartStep) {
        ShiftColor(false);
        // Only the exact mega step plays this entrance; step 10 and later take the bounce below.
        auto effect = MegaAppearanceEffect;
        sequence.InsertCallback(0, [effect] {
            if (effect) effect->PlayFirstAnimation(false);
        });
        sequence.Join(ScaleTo(MegaAppearanceScaleIn, MegaAppearanceScaleInDuration, Ease::OutCubic));
        sequence.Append(ScaleTo(MegaAppearanceScaleOut, MegaAppearanceScaleOutDuration, Ease::OutCubic));
    } else {
        ShiftColor(false);
        sequence.Append(ScaleTo(ComboBoundInFirst, ComboBoundInFirstDuration, Ease::InOutCubic));
        sequence.Append(ScaleTo(ComboBoundOutFirst, ComboBoundOutFirstDuration, Ease::InOutCubic));
        sequence.Append(ScaleTo(ComboBoundInSecond, ComboBoundInSecondDuration, Ease::InOutCubic));
    }
}

void ComboBlock::SetupStepText(int32_t step, bool withAnimation) {
    _currentStep = step;
    ApplyStepTextType();
    // Without animation the step and the label choice change, but the text is not rewritten and
    // ComboStepView is not fired.
    if (!withAnimation) return;
    // Rebuilt in place of a restart: the same two callbacks from the start.
    _textSequence = TweenHelper::ReplaceSequence(this, _textSequence, false, false);
    _textSequence->SetAutoKill(false);
    _textSequence->AppendCallback([this] {
        const bool mega = IsMegaComboActive();
        // Steps count from zero: step 8 shows x9, then step 9 gives 9 - 9 + 1 and shows x1 in the
        // mega label. The step is read when the callback runs, so the latest one counts.
        const int32_t shown = mega ? _currentStep - MegaStartStep + 1 : _currentStep + 1;
        if (auto& target = mega ? MegaComboStepText : StepText) target->SetupText("x" + std::to_string(shown));
    });
    // Fires after the text is written and carries the raw step, 9 where the label reads x1.
    _textSequence->AppendCallback([this] { EventManager::Fire(Events::ComboStepView{_currentStep}); });
}

void ComboBlock::OnDestroy() {
    // The handler and the text callbacks capture this, so none of them may outlive the component.
    EventManager::Unsubscribe(_onStep);
    _textSequence = TweenHelper::ResetSequence(_textSequence, true, false);
    _scaleSequence = TweenHelper::ResetSequence(_scaleSequence, true, false);
}

}  // namespace Dozered::Kitchen::View
