/*
 * Draws event progress bars and animates them from one progress value to another, with a shared
 * base and two variants: a cascade bar with an item count, and a tournament bar whose middle marks
 * a sub-reward. Setup must come first, as it stores the progress getter and the manager that the
 * later steps read, and draws the bar at rest. Playing a move fills one shared Sequence: the base
 * adds the highlight, the icon punch and the closing event, while the variant appends the fill
 * moves and stage changes. Callbacks reach the animator through handles, so a destroyed animator
 * is skipped.
 */
#include "events/ui/EventProgressAnimators.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/ui/EventViewParts.h"
#include "ui/common/PlainBubble.h"
#include "ui/windows/WindowParts.h"
#include "util/tween/TweenHelper.h"
#include "util/wrappers/ButtonWrapper.h"

namespace Dozered::Events::UI {

namespace tw = engine::tween;
using Utils::TweenHelper;

// ---- the shared bar

void EventProgressAnimatorBase::Setup(ProgressGetter eventProgressGetter, AnimatedManager* cascadeEventActiveEventManager) {
    _getter = std::move(eventProgressGetter);
    _manager = cascadeEventActiveEventManager;
    const auto progress = EventProgress().value_or(AnimatedProgress{});
    // The item count passed on comes from the manager, while the stage comes from the getter, so
    // the two may describe different moments. Without a manager the count is 0.
    const auto own = _manager ? _manager->GetEventProgress() : std::nullopt;
    SetupProgressBar(progress.Stage, own ? own->ItemsCount : 0);
}

std::optional<AnimatedProgress> EventProgressAnimatorBase::EventProgress() const {
    return _getter ? _getter() : std::nullopt;
}

bool EventProgressAnimatorBase::IsAnimating() const { return Sequence && Sequence->IsActive() && !Sequence->IsComplete(); }

void EventProgressAnimatorBase::SetBar(float value) {
    // NaN and both infinities become 0, because clamp would let NaN through to the anchors. A
    // finite 1.3 becomes 1.
    _barValue = std::clamp(std::isfinite(value) ? value : 0.0f, 0.0f, 1.0f);
    if (auto* fill = BarFill.Get())
        if (auto* rect = fill->Object()->GetComponent<engine::RectTransform>()) {
            // The fill is sized by its right anchor: 0.25 puts that anchor at a quarter of the
            // parent's width. The zero width delta below keeps fixed pixels from being added to
            // that share; the vertical values stay as they were.
            rect->SetAnchorMax({_barValue, rect->AnchorMax().y});
            rect->SetSizeDelta({0, rect->SizeDelta().y});
        }
}

void EventProgressAnimatorBase::SetHighlightAlpha(float alpha) {
    _highlightAlpha = std::clamp(alpha, 0.0f, 1.0f);
    if (auto* image = Highlight.Get()) {
        image->SetColor(image->GetColor().WithAlpha(_highlightAlpha));
        // A fully faded highlight is also switched off, and any alpha above 0 switches it on
        // again.
        image->Object()->SetActive(_highlightAlpha > 0);
    }
}

std::shared_ptr<tw::Tween> EventProgressAnimatorBase::FloatTween(float from, float to, float duration,
                                                                 std::function<void(float)> draw) {
    // The getter returns the fixed start value, so the move begins there whatever the bar shows at
    // that moment. Negative durations, which a backward move on the cascade bar produces, become
    // 0.
    return tw::To([from] { return from; }, std::move(draw), to, std::max(0.0f, duration));
}

// For maxed progress the result is one past the last stage index, so that the loops over stages
// also fill the last one. With 5 stages, a move starting in stage 3 gets end stage 5 and plays
// stages 3 and 4.
int32_t EventProgressAnimatorBase::EndStage(const AnimatedProgress& endProgress) const {
    return _manager && _manager->IsMaxedProgress(endProgress) ? _manager->TotalEventStages() : endProgress.Stage;
}

// Queues the passage from one stage to the next in a fixed order: the event before the change with
// the old index, the optional extra sequence, then the change event with the next index. Sequence
// must already exist.
void EventProgressAnimatorBase::AppendStageChange(int32_t current) {
    const auto self = HandleAs<EventProgressAnimatorBase>();
    Sequence->AppendCallback([self, current] {
        if (auto* a = self.Get()) a->OnBeforeStageChanged.Fire(current);
    });
    // The getter is asked now, while the sequence is being built, not when playback reaches this
    // point. It may return null to add nothing.
    if (BeforeStageChangedSequenceGetter)
        if (auto before = BeforeStageChangedSequenceGetter(current)) Sequence->Append(before);
    Sequence->AppendCallback([self, current] {
        if (auto* a = self.Get()) a->OnStageChanged.Fire(current + 1);
    });
}

void EventProgressAnimatorBase::PlayProgressAnimation(const AnimatedProgress& startProgress,
                                                      const AnimatedProgress& endProgress) {
    // Nothing to move: the bar is redrawn and the finish event fires before this call returns, so
    // listeners must be subscribed beforehand.
    if (startProgress == endProgress) {
        SetupProgressBar(startProgress.Stage, startProgress.ItemsCount);
        OnAnimationRoutineFinished.Fire({startProgress, endProgress});
        return;
    }
    // The variant's AnimateProgressChange and AppendStageChange add to this member directly, so it
    // has to be replaced before either runs.
    Sequence = TweenHelper::ReplaceSequence(this, Sequence);
    const auto self = HandleAs<EventProgressAnimatorBase>();
    const auto highlight = [self](float alpha) {
        if (auto* a = self.Get()) a->SetHighlightAlpha(alpha);
    };
    Sequence->Join(FloatTween(0, 1, HighlightInTime, highlight));
    AnimateProgressChange(startProgress, endProgress);
    if (auto* icon = EventItemIcon.Get()) {
        auto punch = tw::DOPunchScale(icon->GetTransform(), {PunchStrength, PunchStrength, PunchStrength}, PunchTime, 1, 0);
        punch->SetEase(tw::Ease::Linear);
        Sequence->Join(punch);
    } else {
        // Without an icon an empty delay of the same length stands in for the punch, so the timing
        // does not depend on the icon being there.
        Sequence->Join(tw::DelayedCall(PunchTime, [] {}));
    }
    Sequence->SetEase(AnimationEase);
    Sequence->Append(FloatTween(1, 0, HighlightOutTime, highlight));
    // Queued after the fade-out, so listeners hear of the end once the highlight is gone.
    Sequence->AppendCallback([self, startProgress, endProgress] {
        if (auto* a = self.Get()) a->OnAnimationRoutineFinished.Fire({startProgress, endProgress});
    });
}

void EventProgressAnimatorBase::OnDestroy() {
    // The owner still hears of the stages and the end of a running move.
    Sequence = TweenHelper::ResetSequence(Sequence, true, true);
}

// ---- the cascade bar

int32_t CascadeEventProgressAnimator::ShownItems(float progress, int32_t itemsInStage) {
    const float value = static_cast<float>(itemsInStage) * progress;
    // The clamp keeps the value within int32_t before the cast. With the default rounding mode
    // halves go to the even number: half of 7 items is 3.5 and shows 4, half of 5 is 2.5 and shows
    // 2.
    return std::isfinite(value) ? static_cast<int32_t>(std::nearbyint(std::clamp(value, -1.0e9f, 1.0e9f))) : 0;
}

// Takes a share of the stage, not an item count, and derives the shown number from it, so the text
// counts along with the fill. Only the fill is clamped: a share of 1.2 of 10 items reads 12 beside
// a full bar.
void CascadeEventProgressAnimator::UpdateProgressBar(float progress, int32_t itemsInStage) {
    // Without its translation the count still reads "items/required".
    std::string format = Common::UI::Parts::Translate(InProgressTextId);
    if (format == InProgressTextId) format = "{0}/{1}";
    // Named: g++ 12 at -O2 takes the temporary list's strings for uninitialised.
    const std::vector<QF::Utils::FormatArg> counts{ShownItems(progress, itemsInStage), itemsInStage};
    ViewParts::SetText(ProgressText, ViewParts::FormatOr(format, counts));
    SetBar(progress);
}

float CascadeEventProgressAnimator::GetNormalizedProgress(const AnimatedProgress& progress,
                                                          const AnimatedManager::StageInfo* stageInfo) {
    // A missing stage or one that needs no items counts as empty, which avoids dividing by zero.
    // The result may exceed 1 when there are more items than required.
    if (!stageInfo || stageInfo->RequiredItems == 0) return 0;
    return static_cast<float>(progress.ItemsCount) / static_cast<float>(stageInfo->RequiredItems);
}

std::shared_ptr<tw::Tween> CascadeEventProgressAnimator::AnimateProgress(int32_t maxValueOnFullProgress,
                                                                         float startProgress, float endProgress) {
    const auto self = HandleAs<CascadeEventProgressAnimator>();
    // The time follows the distance, so the fill speed is the same in every stage: from 0.25 to 1
    // takes three quarters of WholeBarAnimationTime.
    return FloatTween(startProgress, endProgress, (endProgress - startProgress) * WholeBarAnimationTime,
                      [self, maxValueOnFullProgress](float value) {
                          if (auto* a = self.Get()) a->UpdateProgressBar(value, maxValueOnFullProgress);
                      });
}

// Both arguments are ignored; the count is read again from the getter and the requirement from the
// manager's current stage. With no requirement the bar is empty.
void CascadeEventProgressAnimator::SetupProgressBar(int32_t, int32_t) {
    auto* manager = Manager();
    const int32_t required = manager ? manager->RequiredItemsForCurrentStage() : 0;
    const int32_t items = EventProgress().value_or(AnimatedProgress{}).ItemsCount;
    UpdateProgressBar(required > 0 ? static_cast<float>(items) / static_cast<float>(required) : 0, required);
}

// Fills each stage left behind, then moves within the final one. From 3 of 10 items in stage 2 to
// 5 of 20 in stage 4 it queues 0.3 to 1, the change to 3, 0 to 1, the change to 4, and 0 to 0.25.
void CascadeEventProgressAnimator::AnimateProgressChange(const AnimatedProgress& startProgress,
                                                         const AnimatedProgress& endProgress) {
    auto* manager = Manager();
    // With nothing appended here, the caller still plays the highlight and fires the finish event.
    if (!manager) return;
    const int32_t endStage = EndStage(endProgress);
    const float x = GetNormalizedProgress(startProgress, manager->GetStageInfo(startProgress.Stage, true));
    for (int32_t i = 0; i < endStage - startProgress.Stage; ++i) {
        const int32_t current = startProgress.Stage + i;
        const auto* stage = manager->GetStageInfo(std::min(current, manager->MaxStageIndex()), true);
        Sequence->Append(AnimateProgress(stage ? stage->RequiredItems : 0, i == 0 ? x : 0, 1));
        AppendStageChange(current);
    }
    // A maxed event has no further stage to enter, so the last bar stays full.
    if (endStage > manager->MaxStageIndex()) return;
    const auto* end = manager->GetStageInfo(endProgress.Stage, true);
    Sequence->Append(AnimateProgress(end ? end->RequiredItems : 0, endStage == startProgress.Stage ? x : 0,
                                     GetNormalizedProgress(endProgress, end)));
}

// ---- the tournament bar

AnimatedProgress TournamentProgressBarAnimator::GetEndProgress(int32_t stageIndex) const {
    auto* manager = Manager();
    // A stage outside the event keeps its index but gets 0 items.
    if (!manager || stageIndex < 0 || stageIndex >= manager->TotalEventStages()) return {stageIndex, 0};
    const auto* stage = manager->GetStageInfo(stageIndex, false);
    return {stageIndex, stage ? stage->RequiredItems : 0};
}

// Finds the item count of the first sub-reward between the stage's start and its end. Later ones
// are ignored, and 0 tells the callers to treat the bar as undivided.
int32_t TournamentProgressBarAnimator::GetSubRewardItemsCount(int32_t stageNumber) const {
    auto* manager = Manager();
    if (!manager) return 0;
    const auto ids = manager->GetSubRewardsIds(AnimatedProgress{stageNumber, 0}, GetEndProgress(stageNumber));
    if (!ids || ids->empty()) return 0;
    return manager->GetRequiredItemsForSubReward(ids->front(), stageNumber);
}

// The sub-reward sits at the middle of the bar whatever its real share. With it at 20 items and
// the stage end at 100, 10 items give 0.25, 20 give 0.5 and 60 give 0.5 + 40/80 * 0.5 = 0.75.
float TournamentProgressBarAnimator::GetBarNormalizedValue(const AnimatedManager::StageInfo* stageInfo,
                                                           int32_t stageNumber, float progressItems) const {
    const auto s = static_cast<float>(GetSubRewardItemsCount(stageNumber));
    // A zero divisor counts as complete: when the sub-reward lies at the stage's end, items beyond
    // it fill the second half.
    const auto share = [](float a, float b) { return b != 0 ? std::clamp(a / b, 0.0f, 1.0f) : 1.0f; };
    if (s == 0) return stageInfo && stageInfo->RequiredItems != 0 ? progressItems / static_cast<float>(stageInfo->RequiredItems) : 0;
    if (progressItems <= s) return share(progressItems, s) * 0.5f;
    const auto end = static_cast<float>(GetEndProgress(stageNumber).ItemsCount);
    return 0.5f + share(progressItems - s, end - s) * 0.5f;
}

// Works in item counts, unlike the cascade bar, so the tweens that call it also run over items.
void TournamentProgressBarAnimator::UpdateProgressBar(float progressItems, int32_t stageNumber,
                                                      const AnimatedManager::StageInfo* stageInfo) {
    SetBar(GetBarNormalizedValue(stageInfo, stageNumber, progressItems));
}

engine::Handle<QF::Localization::Behaviours::LocaleTextWithArguments> TournamentProgressBarAnimator::MakeHint(
    engine::GameObject& label, const char* id) {
    using HintText = QF::Localization::Behaviours::LocaleTextWithArguments;
    // An existing component is reused, so a second call on the same label changes its id rather
    // than adding another.
    auto* hint = label.GetComponent<HintText>();
    if (!hint) hint = &label.AddComponent<HintText>();
    hint->Id = id;
    return hint->HandleAs<HintText>();
}

void TournamentProgressBarAnimator::UpdateRewardHints(int32_t stageIndex, int32_t progressItems) {
    // Both texts must exist, otherwise neither hint is changed.
    if (!StageRewardHintText.Get() || !SubRewardHintText.Get()) return;
    auto* manager = Manager();
    const auto* stage = manager ? manager->GetStageInfo(stageIndex, false) : nullptr;
    StageRewardHintText->SetLocalizationArguments({(stage ? stage->RequiredItems : 0) - progressItems});
    // With the sub-reward at 20 items, 15 collected leave 5 to show. At 20 or more, or without a
    // sub-reward, the hint is hidden and its text keeps the old number.
    const int32_t left = GetSubRewardItemsCount(stageIndex) - progressItems;
    ViewParts::SetShown(SubRewardHint, left > 0);
    if (left >= 1) SubRewardHintText->SetLocalizationArguments({left});
}

void TournamentProgressBarAnimator::SetupProgressBar(int32_t stage, int32_t itemsCount) {
    // The bar follows the getter's progress, while the hints use the arguments.
    const auto progress = EventProgress().value_or(AnimatedProgress{});
    auto* manager = Manager();
    UpdateProgressBar(static_cast<float>(progress.ItemsCount), progress.Stage,
                      manager ? manager->GetStageInfo(progress.Stage, false) : nullptr);
    UpdateRewardHints(stage, itemsCount);
    if (auto* stageButton = StageRewardButton.Get()) {
        // Old listeners are removed first, so repeated setups do not open the bubble several times
        // per click.
        stageButton->RemoveAllAndAddListener([bubble = StageRewardBubble] { ShowBubble(bubble, true); });
        if (auto* subButton = SubRewardButton.Get())
            subButton->RemoveAllAndAddListener([bubble = SubRewardBubble] { ShowBubble(bubble, true); });
    }
}

void TournamentProgressBarAnimator::ShowBubble(const engine::Handle<engine::GameObject>& bubble, bool shown) {
    auto* object = bubble.Get();
    if (!object) return;
    auto* plain = object->GetComponent<Common::UI::PlainBubble>();
    if (!plain) {
        ViewParts::SetShown(bubble, shown);
        return;
    }
    // The object is activated for hiding too, because the bubble component then runs its own Show
    // or Hide on it.
    object->SetActive(true);
    if (shown) plain->Show();
    else plain->Hide();
}

bool TournamentProgressBarAnimator::IsShown(const engine::Handle<engine::GameObject>& bubble) {
    auto* object = bubble.Get();
    if (!object || !object->ActiveSelf()) return false;
    auto* plain = object->GetComponent<Common::UI::PlainBubble>();
    // A bubble with the component still counts as shown while it is in transit; one without it is
    // judged by its active flag alone.
    return !plain || plain->IsShown() || plain->InTransit();
}

// Splits the move at the sub-reward, giving each half of the bar half of WholeBarAnimationTime.
// With the sub-reward at 20 and 100 required, 10 to 60 becomes 10 to 20 and 20 to 60, each taking
// a quarter of that time.
void TournamentProgressBarAnimator::AddBarProgressAnimationToSequence(const AnimatedManager::StageInfo* stageInfo,
                                                                      int32_t stageNumber, int32_t startProgress,
                                                                      int32_t endProgress) {
    const float T = WholeBarAnimationTime;
    const auto R = static_cast<float>(stageInfo ? stageInfo->RequiredItems : 0);
    const int32_t s = GetSubRewardItemsCount(stageNumber);
    const auto self = HandleAs<TournamentProgressBarAnimator>();
    // The tween keeps the stageInfo pointer itself, so the stage data must stay valid for as long
    // as the sequence can draw.
    const auto draw = [self, stageNumber, stageInfo](float value) {
        if (auto* a = self.Get()) a->UpdateProgressBar(value, stageNumber, stageInfo);
    };
    // Division by zero gives infinity or NaN, which becomes the full half-bar time; a backward
    // distance becomes 0, an instant jump.
    const auto limited = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f; };
    const auto start = static_cast<float>(startProgress), end = static_cast<float>(endProgress);
    if (s == 0) {
        auto tween = FloatTween(start, end, R != 0 ? T * (end - start) / R : 0, draw);
        tween->SetEase(tw::Ease::InOutSine);
        Sequence->Append(tween);
        return;
    }
    const auto sf = static_cast<float>(s);
    bool first = false;
    if (startProgress < s) {
        const float m = std::min(sf, end);
        auto tween = FloatTween(start, m, T * 0.5f * limited((m - start) / sf), draw);
        // When the move goes on past the sub-reward, this part only speeds up and the next only
        // slows down, so the fill does not pause in the middle.
        tween->SetEase(s < endProgress ? tw::Ease::InSine : tw::Ease::InOutSine);
        Sequence->Append(tween);
        first = true;
    }
    if (s < endProgress) {
        const float from = std::max(start, sf);
        auto tween = FloatTween(from, end, T * 0.5f * limited((end - from) / (R - sf)), draw);
        tween->SetEase(first ? tw::Ease::OutSine : tw::Ease::InOutSine);
        Sequence->Append(tween);
    }
}

void TournamentProgressBarAnimator::AnimateProgressChange(const AnimatedProgress& startProgress,
                                                          const AnimatedProgress& endProgress) {
    auto* manager = Manager();
    if (!manager) return;
    const int32_t endStage = EndStage(endProgress);
    const auto self = HandleAs<TournamentProgressBarAnimator>();
    // Hint changes are queued as callbacks, so the numbers switch when playback gets there and not
    // while the sequence is being built.
    const auto hints = [this, self](int32_t stage, int32_t items) {
        Sequence->AppendCallback([self, stage, items] {
            if (auto* a = self.Get()) a->UpdateRewardHints(stage, items);
        });
    };
    for (int32_t i = 0; startProgress.Stage + i < endStage; ++i) {
        const int32_t current = startProgress.Stage + i;
        // Only the first stage starts from the collected items; the ones entered later start
        // empty.
        const int32_t initial = i == 0 ? startProgress.ItemsCount : 0;
        hints(current, initial);
        const auto* stage = manager->GetStageInfo(std::min(current, manager->MaxStageIndex()), true);
        AddBarProgressAnimationToSequence(stage, current, initial, stage ? stage->RequiredItems : 0);
        AppendStageChange(current);
    }
    if (endStage > manager->MaxStageIndex()) {
        hints(endProgress.Stage, endProgress.ItemsCount);
        return;
    }
    const bool crossed = endStage != startProgress.Stage;
    // On entering a new stage the hints first show its whole requirement, and the final count
    // follows after the fill has moved.
    if (crossed) hints(endProgress.Stage, 0);
    AddBarProgressAnimationToSequence(manager->GetStageInfo(endProgress.Stage, true), endProgress.Stage,
                                      crossed ? 0 : startProgress.ItemsCount, endProgress.ItemsCount);
    hints(endProgress.Stage, endProgress.ItemsCount);
}

// Shows the stage reward's bubble by itself for a while after opening. The callbacks hold the
// bubble's handle, not the animator.
void TournamentProgressBarAnimator::OnOpen() {
    _bubbleSequence = TweenHelper::ReplaceSequence(this, _bubbleSequence, false);
    const auto bubble = StageRewardBubble;
    // A bubble without the component is hidden at once so that it does not show during the start
    // delay.
    if (auto* object = bubble.Get(); object && !object->GetComponent<Common::UI::PlainBubble>()) ViewParts::SetShown(bubble, false);
    _bubbleSequence->AppendInterval(BubbleStartDelay);
    _bubbleSequence->AppendCallback([bubble] { ShowBubble(bubble, true); });
    _bubbleSequence->AppendInterval(BubbleHideDelay);
    _bubbleSequence->AppendCallback([bubble] { ShowBubble(bubble, false); });
}

bool TournamentProgressBarAnimator::IsBubbleShown() const { return IsShown(StageRewardBubble); }

bool TournamentProgressBarAnimator::IsSubRewardBubbleShown() const { return IsShown(SubRewardBubble); }

// Resets the opening bubble's sequence and leaves the bar's own Sequence alone.
void TournamentProgressBarAnimator::DeInit() { _bubbleSequence = TweenHelper::ResetSequence(_bubbleSequence, false); }

void TournamentProgressBarAnimator::OnDestroy() {
    DeInit();
    EventProgressAnimatorBase::OnDestroy();
}

}  // namespace Dozered::Events::UI
