#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/RectTransform.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Dozered::Common::UI {

// A slider that shows a progress with a percent caption and a fading highlight.
class ProgressBar : public engine::Component {
public:
    using SequencePtr = std::shared_ptr<engine::tween::Sequence>;

    engine::Handle<engine::ui::Text> ProgressBarText;
    engine::Handle<engine::ui::Slider> Slider;
    engine::Handle<engine::ui::Image> HighlightImage;
    float HighlightFadeDuration = 0.2f;
    float MaxProgress = 1;
    float MinProgress = 0;

    // Sets the slider up; the scene calls it again once its fields are set.
    void Prepare();
    void Setup(float progress);
    float Progress() const { return _progress; }
    SequencePtr ShowHighlight(float duration) { return SetHighlight(true, duration); }
    SequencePtr HideHighlight(float duration) { return SetHighlight(false, duration); }
    // None without a highlight image; a negative duration takes the default.
    SequencePtr SetHighlight(bool show, float duration);

protected:
    void Awake() override { Prepare(); }

private:
    float _progress = 0;
    SequencePtr _highlightSequence;
};

}  // namespace Dozered::Common::UI
