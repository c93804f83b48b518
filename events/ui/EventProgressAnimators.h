#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "core/starter/GameComponent.h"
#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "events/staged/CascadeEventActiveEventManager.h"
#include "events/staged/CascadeEventTypes.h"
#include "foundation/events/EventBus.h"
#include "util/localization/behaviours/LocaleTextWithArguments.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// The bars of the staged events: a bar drawn for one progress point and
// animated to another in one tween sequence, stage by stage, announcing every
// stage change to its owner. The cascade bar fills a stage evenly; the
// tournament bar splits a stage in two halves around its sub-reward.
namespace Dozered::Utils::ComponentWrappers {
class ButtonWrapper;
}

namespace Dozered::Events::UI {

using AnimatedProgress = QF::CascadeEvent::CascadeEventProgress;
using AnimatedManager = QF::CascadeEvent::CascadeEventActiveEventManager;

class EventProgressAnimatorBase : public Utils::GameComponent {
public:
    using SequencePtr = std::shared_ptr<engine::tween::Sequence>;
    using ProgressGetter = std::function<std::optional<AnimatedProgress>()>;
    using SequenceGetter = std::function<SequencePtr(int32_t stage)>;

    static constexpr float HighlightInTime = 0.2f;
    static constexpr float HighlightOutTime = 0.25f;
    static constexpr float PunchTime = 0.4f;
    static constexpr float PunchStrength = 0.2f;

    // The bar: a filled image whose right edge stands at the value (0..1).
    engine::Handle<engine::ui::Image> BarFill;
    // Faded in while the bar moves; may be absent (the timing stays the same).
    engine::Handle<engine::ui::Image> Highlight;
    // Punched while the bar moves; may be absent.
    engine::Handle<engine::GameObject> EventItemIcon;
    float WholeBarAnimationTime = 1;
    engine::tween::Ease AnimationEase = engine::tween::Ease::Linear;

    // (start, end) when an animation ends, at once when nothing had to move.
    QF::Events::EventBus<std::pair<AnimatedProgress, AnimatedProgress>> OnAnimationRoutineFinished;
    // A stage filled, before the stage changes.
    QF::Events::EventBus<int32_t> OnBeforeStageChanged;
    // The new stage (the filled one + 1).
    QF::Events::EventBus<int32_t> OnStageChanged;
    // Played between the two stage notifications when it gives a sequence.
    SequenceGetter BeforeStageChangedSequenceGetter;

    void Setup(ProgressGetter eventProgressGetter, AnimatedManager* cascadeEventActiveEventManager);
    std::optional<AnimatedProgress> EventProgress() const;
    AnimatedManager* Manager() const { return _manager; }
    void PlayProgressAnimation(const AnimatedProgress& startProgress, const AnimatedProgress& endProgress);
    bool IsAnimating() const;
    // The bar's drawn value and the highlight's opacity.
    float BarValue() const { return _barValue; }
    float HighlightAlpha() const { return _highlightAlpha; }

    virtual void SetupProgressBar(int32_t stage, int32_t itemsCount) = 0;
    virtual void AnimateProgressChange(const AnimatedProgress& startProgress, const AnimatedProgress& endProgress) = 0;
    virtual void DeInit() = 0;
    virtual void OnOpen() = 0;

protected:
    void SetBar(float value);
    void SetHighlightAlpha(float alpha);
    // A float tween of the sequence's kind that draws every value.
    static std::shared_ptr<engine::tween::Tween> FloatTween(float from, float to, float duration,
                                                            std::function<void(float)> draw);
    // The end stage of a move: past the last when the end completes it.
    int32_t EndStage(const AnimatedProgress& endProgress) const;
    void AppendStageChange(int32_t current);
    void OnDestroy() override;

    SequencePtr Sequence;

private:
    ProgressGetter _getter;
    AnimatedManager* _manager = nullptr;
    float _barValue = 0;
    float _highlightAlpha = 0;
};

// The cascade event's bar: a plain fill with "items / required" beside it.
class CascadeEventProgressAnimator : public EventProgressAnimatorBase {
public:
    static constexpr const char* InProgressTextId = "Windows.CascadeEventWindow.Progress";
    engine::Handle<engine::ui::Text> ProgressText;

    void UpdateProgressBar(float progress, int32_t itemsInStage);
    static float GetNormalizedProgress(const AnimatedProgress& progress, const AnimatedManager::StageInfo* stageInfo);
    std::shared_ptr<engine::tween::Tween> AnimateProgress(int32_t maxValueOnFullProgress, float startProgress,
                                                          float endProgress);
    // The count the text shows: items x progress, halves to the even neighbour.
    static int32_t ShownItems(float progress, int32_t itemsInStage);

    void SetupProgressBar(int32_t stage, int32_t itemsCount) override;
    void AnimateProgressChange(const AnimatedProgress& startProgress, const AnimatedProgress& endProgress) override;
    void DeInit() override {}
    void OnOpen() override {}
};

// The tournament's bar: the left half stands for the items up to the stage's
// sub-reward, the right half for the rest; two hints tell what is missing.
class TournamentProgressBarAnimator : public EventProgressAnimatorBase {
public:
    static constexpr float BubbleStartDelay = 0.2f;
    static constexpr float BubbleHideDelay = 2.0f;

    static constexpr const char* StageRewardHintId = "Windows.TournamentWindow.StageRewardHint";
    static constexpr const char* SubRewardHintId = "Windows.TournamentWindow.SubRewardHint";
    static constexpr const char* StageRewardBubbleId = "Windows.TournamentWindow.StageRewardBubble";
    static constexpr const char* SubRewardBubbleId = "Windows.TournamentWindow.SubRewardBubble";

    // Texts with a fixed id whose one argument is the number of items missing.
    engine::Handle<QF::Localization::Behaviours::LocaleTextWithArguments> StageRewardHintText;
    engine::Handle<QF::Localization::Behaviours::LocaleTextWithArguments> SubRewardHintText;

    // Makes the label one of the hints: the text of `id` with the missing count as its argument.
    static engine::Handle<QF::Localization::Behaviours::LocaleTextWithArguments> MakeHint(engine::GameObject& label,
                                                                                         const char* id);
    // The hints' parents (the sub-reward's is shown only while items are missing for it).
    engine::Handle<engine::GameObject> StageRewardHint;
    engine::Handle<engine::GameObject> SubRewardHint;
    // The stage reward's bubble, shown for a while when the window opens; a tap on the stage
    // reward shows it, one on the sub-reward shows the sub-reward's. A bubble with a PlainBubble
    // pops in and out; any other object is switched on and off.
    engine::Handle<engine::GameObject> StageRewardBubble;
    engine::Handle<engine::GameObject> SubRewardBubble;
    engine::Handle<Utils::ComponentWrappers::ButtonWrapper> StageRewardButton;
    engine::Handle<Utils::ComponentWrappers::ButtonWrapper> SubRewardButton;

    AnimatedProgress GetEndProgress(int32_t stageIndex) const;
    int32_t GetSubRewardItemsCount(int32_t stageNumber) const;
    float GetBarNormalizedValue(const AnimatedManager::StageInfo* stageInfo, int32_t stageNumber,
                                float progressItems) const;
    void UpdateProgressBar(float progressItems, int32_t stageNumber, const AnimatedManager::StageInfo* stageInfo);
    void UpdateRewardHints(int32_t stageIndex, int32_t progressItems);
    void AddBarProgressAnimationToSequence(const AnimatedManager::StageInfo* stageInfo, int32_t stageNumber,
                                           int32_t startProgress, int32_t endProgress);

    void SetupProgressBar(int32_t stage, int32_t itemsCount) override;
    void AnimateProgressChange(const AnimatedProgress& startProgress, const AnimatedProgress& endProgress) override;
    void DeInit() override;
    void OnOpen() override;
    bool IsBubbleShown() const;
    bool IsSubRewardBubbleShown() const;
    static void ShowBubble(const engine::Handle<engine::GameObject>& bubble, bool shown);
    static bool IsShown(const engine::Handle<engine::GameObject>& bubble);

protected:
    void OnDestroy() override;

private:
    SequencePtr _bubbleSequence;
};

}  // namespace Dozered::Events::UI
