/*
 * Drives a slider, its percent caption and a highlight image. Prepare sets the slider's range and
 * hides the highlight, Setup writes a progress value, and SetHighlight fades the image
 * independently of that value, keeping its fade in _highlightSequence so that a new one replaces
 * the last.
 */
#include "kitchen/windows/widgets/ProgressBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "values/DarividIvuDov.h"
#include "engine/tween/Tweens.h"
#include "foundation/logging/Log.h"
#include "util/tween/TweenHelper.h"

namespace Dozered::Common::UI {

void ProgressBar::Prepare() {
    engine::ui::Slider* slider = Slider.Get();
    if (!slider) {
        QF::Utils::Logger::Log::TraceError(DarividIvuDov::Utils, "Progress bar: no Slider component set");
        return;
    }
    slider->SetMinValue(MinProgress);
    slider->SetMaxValue(MaxProgress);
    slider->SetInteractable(false);
    if (auto* highlight = HighlightImage.Get()) highlight->SetColor(highlight->GetColor().WithAlpha(0));
}

void ProgressBar::Setup(float progress) {
    // The value is held to 0..1 whatever MinProgress and MaxProgress are, so callers pass a
    // fraction.
    _progress = std::clamp(progress, 0.0f, 1.0f);
    if (auto* slider = Slider.Get()) slider->SetValue(_progress);
    // Cutting off the decimals keeps 100% for a full bar: 0.999 shows as 99%.
    if (auto* text = ProgressBarText.Get())
        text->SetText(std::to_string(static_cast<int>(std::trunc(_progress * 100.0f))) + "%");
}

ProgressBar::SequencePtr ProgressBar::SetHighlight(bool show, float duration) {
    engine::ui::Image* image = HighlightImage.Get();
    if (!image) return nullptr;
    if (duration < 0) duration = HighlightFadeDuration;
    _highlightSequence = Utils::TweenHelper::ReplaceSequence(this, _highlightSequence);
    engine::Handle<engine::ui::Image> handle = HighlightImage;
    // The fade starts from the image's current alpha, not from a fixed 0 or 1, and the handle is
    // checked at each step because the image may go away meanwhile.
    auto fade = engine::tween::To([handle] { return handle ? handle->GetColor().a : 0.0f; },
                                  [handle](float alpha) {
                                      if (handle) handle->SetColor(handle->GetColor().WithAlpha(alpha));
                                  },
                                  show ? 1.0f : 0.0f, duration);
    fade->SetEase(show ? engine::tween::Ease::OutQuad : engine::tween::Ease::InQuad);
    _highlightSequence->Append(fade);
    return _highlightSequence;
}

}  // namespace Dozered::Common::UI
