/*
 * Drives a number label by tweening a progress value from 0 to 1 and mapping it through the ease
 * curve onto the start and end counts. Set both counts and the end callback before starting,
 * because the tween captures the counts when it is built. One sequence is held at a time, and its
 * steps reach the counter through a handle, so they do nothing once it is gone.
 */
#include "ui/common/widgets/AnimatedCounter.h"

#include <cmath>

#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "foundation/util/CompositeFormat.h"
#include "util/tween/TweenHelper.h"

namespace Dozered::Common::UI {

using Dozered::Utils::TweenHelper;

void BaseCountView::SetupText(int value) {
    Value = value;
    if (engine::ui::Text* text = Text.Get()) text->SetText(QF::Utils::FormatComposite(CountFormat, {Value}));
}

// Copies the setup only: the clone starts with zero counts, no end callback and no sequence, so it
// never shares a running count with its source.
std::shared_ptr<engine::Component> AnimatedCounter::Clone() const {
    auto copy = std::make_shared<AnimatedCounter>();
    copy->Text = Text;
    copy->CountFormat = CountFormat;
    copy->Ease = Ease;
    return copy;
}

void AnimatedCounter::SetupStartCount(int value) {
    _startCount = value;
    SetupText(value);
}

// With a duration of 1, a time scale of 2 gives a tween of length 0.5; a scale of zero or below
// leaves the duration as it is.
void AnimatedCounter::StartAnimation(float duration, float timeScale) {
    _sequence = TweenHelper::ReplaceSequence(this, _sequence, true, false);
    // The tweens have no time scale of their own: a faster count is a shorter one.
    const float length = timeScale > 0 ? duration / timeScale : duration;
    const engine::Handle<AnimatedCounter> self = HandleAs<AnimatedCounter>();
    const int from = _startCount, to = _endCount;
    auto progress = std::make_shared<float>(0.0f);
    _sequence->Append(engine::tween::To(
        [progress] { return *progress; },
        [self, progress, from, to](float t) {
            *progress = t;
            AnimatedCounter* counter = self.Get();
            if (!counter) return;
            // From 0 to 5 with the curve at 0.5 this gives 2.5, which is shown as 2.
            const float value = static_cast<float>(from) + static_cast<float>(to - from) * counter->Ease.Evaluate(t);
            counter->SetupText(static_cast<int>(std::nearbyint(value)));
        },
        1.0f, length));
    // Reads the end count when it runs, so a count changed midway shows up only here, as a final
    // jump.
    _sequence->AppendCallback([self] {
        if (AnimatedCounter* counter = self.Get()) counter->SetupText(counter->_endCount);
    });
    _sequence->AppendCallback([self] {
        AnimatedCounter* counter = self.Get();
        if (!counter || !counter->_endCallback) return;
        // Moved out before the call so that it runs once, and a callback that registers a
        // successor does not have it wiped afterwards.
        auto callback = std::move(counter->_endCallback);
        counter->_endCallback = nullptr;
        callback();
    });
}

// Before the first start there is no sequence, so this does nothing and the end callback stays
// waiting.
void AnimatedCounter::ForceCompleteAnimation() {
    if (!_sequence) return;
    _sequence = TweenHelper::ReplaceSequence(this, _sequence, true, true);
}

void AnimatedCounter::OnDestroy() {
    _sequence = TweenHelper::ResetSequence(_sequence, true, false);
    _endCallback = nullptr;
}

}  // namespace Dozered::Common::UI
