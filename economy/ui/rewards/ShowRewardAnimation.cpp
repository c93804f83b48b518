/*
 * Plays keyframe records for a group's alpha and a picture's scale as one tween. A linear clock
 * counts the seconds, the ease curve bends them, and both record lists are then evaluated at the
 * bent time. The closures hold a handle to the component, so a run outliving it does nothing.
 */
#include "economy/ui/rewards/ShowRewardAnimation.h"

#include <algorithm>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tweener.h"

namespace Dozered::Economy::UI::Rewards {

namespace {

// The value a list of records gives at time t (seconds of the run): each
// record moves from where the one before left the value (or the start value)
// to its end value, records taken by their start.
float ValueAt(std::vector<ShowRewardAnimation::Frames> frames, float start, float t) {
    // The list is a by-value copy, so sorting leaves the component's order alone; records with
    // equal starts keep their list order.
    std::stable_sort(frames.begin(), frames.end(),
                     [](const auto& a, const auto& b) { return a.StartDelay() < b.StartDelay(); });
    float value = start;
    for (const auto& frame : frames) {
        const float from = frame.StartDelay();
        const float duration = frame.Duration();
        if (t < from) break;
        // A record without duration jumps to its end value at its start, which also keeps the
        // division below from meeting zero.
        if (duration <= 0 || t >= from + duration) {
            value = frame.EndValue;
            continue;
        }
        // From 0 to 1 over 0.5 s, t = 0.25 gives 0.5. The break means an overlapping later record
        // takes hold only once this one has ended.
        value += (frame.EndValue - value) * ((t - from) / duration);
        break;
    }
    return value;
}

}  // namespace

float ShowRewardAnimation::Length() {
    float length = 0;
    for (auto* list : {&FadeAnimations, &RewardImageScaleAnimations})
        for (auto& frame : *list) {
            // The frame rate must be set before the delay and duration are read, so
            // CreateAnimation calls this method before any value is computed.
            frame.SetFps(Fps);
            length = std::max(length, frame.StartDelay() + std::max(0.0f, frame.Duration()));
        }
    return length;
}

ShowRewardAnimation::SequencePtr ShowRewardAnimation::CreateAnimation(const engine::Component* owner) {
    auto sequence = Utils::TweenHelper::CreateSequence(owner);
    const float length = Length();
    const auto self = HandleAs<ShowRewardAnimation>();
    // The values each list starts from, taken when the run starts.
    struct Start {
        bool taken = false;
        float alpha = 0;
        float scale = 0;
    };
    // Shared because the render closure may be copied; all copies must see the same start values.
    auto start = std::make_shared<Start>();
    const auto render = [self, start, length](float time) {
        auto* animation = self.Get();
        if (!animation) return;
        auto* group = animation->AlphaItem.Get();
        auto* image = animation->RewardImageTransform.Get();
        // Read on the first render rather than at creation, so a Hide between the two makes the
        // run start from 0.
        if (!start->taken) {
            start->alpha = group ? group->Alpha() : 1;
            start->scale = image ? image->GetTransform().LocalScale().x : 1;
            start->taken = true;
        }
        // A zero length would divide by zero, so the run then shows its end directly.
        const float shown = length > 0 ? animation->Ease.Evaluate(time / length) * length : length;
        if (group && !animation->FadeAnimations.empty())
            group->SetAlpha(ValueAt(animation->FadeAnimations, start->alpha, shown));
        if (image && !animation->RewardImageScaleAnimations.empty()) {
            const float scale = ValueAt(animation->RewardImageScaleAnimations, start->scale, shown);
            image->GetTransform().SetLocalScale({scale, scale, scale});
        }
    };
    auto clock = std::make_shared<float>(0.0f);
    // Target and duration are both the length, so with linear easing the clock reads as elapsed
    // seconds.
    auto run = std::make_shared<engine::tween::Tweener<float>>(
        [clock] { return *clock; },
        [clock, render](const float& time) {
            *clock = time;
            render(time);
        },
        length, length, [self] { return static_cast<bool>(self); });
    run->SetEase(engine::tween::Ease::Linear);
    sequence->Append(run);
    // The action is read here, so it has to be set before the sequence is created.
    if (_onCompleteAction) sequence->AppendCallback(_onCompleteAction);
    return sequence;
}

void ShowRewardAnimation::Hide() {
    if (auto* group = AlphaItem.Get()) group->SetAlpha(0);
    if (auto* image = RewardImageTransform.Get()) image->GetTransform().SetLocalScale({0, 0, 0});
}

void ShowRewardAnimation::Test() {
    Hide();
    _testSequence = Utils::TweenHelper::ReplaceSequence(this, _testSequence, true, false);
    _testSequence->Append(CreateAnimation(this));
}

}  // namespace Dozered::Economy::UI::Rewards
