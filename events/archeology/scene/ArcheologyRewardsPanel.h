/*
 * Declares the progress bar of stage rewards and the parts it is made of: slots, their tooltips
 * and a chest. The panel holds handles to its slots and its chest, and these hold handles back to
 * the panel. Setup puts the panel into its present state, while the two Play methods return tasks,
 * so a caller can await one animation before it starts the next. Slots and chest share one tooltip
 * type, which is set up either for a stage's reward or for the final one.
 */
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "config/codecs/BoosterType.h"
#include "config/model/RewardItem.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "events/archeology/scene/ArcheologyFieldView.h"
#include "events/archeology/view/BaseArcheologyViewComponent.h"
#include "foundation/events/Delegate.h"

namespace engine {
class Camera;
}
namespace engine::ui {
class Button;
class CanvasGroup;
class Slider;
class Text;
}  // namespace engine::ui

namespace Dozered::Behaviour::Archeology {

// Declared ahead because the tooltip, slot and chest types below hold handles to the panel, whose
// own definition comes last.
class ArcheologyRewardsPanel;

class ArcheologyRewardsPanelTooltipItem : public engine::Component {
public:
    engine::Handle<engine::GameObject> Root;
    engine::Handle<engine::ui::Image> Image;
    // The count has a root of its own, so that it can be switched off while the picture stays.
    engine::Handle<engine::GameObject> CountRoot;
    engine::Handle<engine::ui::Text> CountText;

    void Init(SpritePtr sprite, const std::string& text);
    void InitDisabled();
};

// The list of a reward's contents that a tap on its slot (or the chest) opens;
// the next press anywhere closes it.
class ArcheologyRewardsPanelTooltip : public engine::Component {
public:
    float AnimationDuration = 0.5f;
    engine::Handle<engine::GameObject> Root;
    engine::Handle<engine::RectTransform> AnimationTransform;
    engine::Handle<engine::RectTransform> LayoutRectTransform;
    engine::Handle<engine::RectTransform> TipRectTransform;
    // The assembler builds the layout box and the tip at these same two offsets, so they are the
    // places to come back to after a shift.
    engine::Vector2 DefaultOffset;
    engine::Vector2 DefaultTipOffset;
    // For a slot this button sits on the slot's root. For the chest it is replaced after building
    // by a button on the chest itself.
    engine::Handle<engine::ui::Button> Button;
    std::vector<engine::Handle<ArcheologyRewardsPanelTooltipItem>> TooltipItems;
    // The camera that draws the panel, for keeping the tooltip on screen.
    engine::Handle<engine::Camera> SceneCamera;
    engine::Handle<ArcheologyRewardsPanel> Panel;

    void InitDisabled();
    void InitStageReward(int32_t stageIndex);
    void InitFinalReward();
    void SetupStageReward(int32_t stageIndex);
    void SetupFinalReward();
    void SetupItems(const Core::Config::RewardItemInfoList& rewards);
    void DisableAllItems();
    void OnButtonClick();
    void PlayHideAnimation();
    void TryAdjustPositions();
    bool IsShown() const;
    static bool IsDebugEnabled();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Arm();
    void Message(const std::string& message) const;
    void OnStageAdvanced();
    QF::Archeology::Core::ArcheologyActiveEventManager* Active() const;

    std::shared_ptr<engine::tween::Tween> _tween;
    int64_t _shownFrame = -1;
    QF::Events::Action<> _onStageAdvanced;
    // Gives the manager only while its lifetime token is alive. The raw pointer below does not
    // notice when its manager goes away, so read it through here; null means there is nothing left
    // to unsubscribe from.
    QF::Archeology::Core::ArcheologyActiveEventManager* Subscribed() const {
        return _subscribedLifetime.expired() ? nullptr : _subscribed;
    }
    QF::Archeology::Core::ArcheologyActiveEventManager* _subscribed = nullptr;
    // Held weakly, so that a tooltip does not keep the manager alive.
    std::weak_ptr<const void> _subscribedLifetime;
};

struct ArcheologyRewardsPanelItemBoosterPreset {
    // A list, because one picture can stand for several boosters given together as well as for a
    // single one.
    std::vector<Common::Enum::BoosterType> BoosterTypes;
    SpritePtr Sprite;
};

// One reward slot on the bar.
class ArcheologyRewardsPanelItem : public engine::Component {
public:
    float CompletionAnimationCheckmarkFadeDuration = 0.5f;
    float CompletionAnimationScaleDuration = 0.5f;
    float CompletionAnimationScaleMultiplier = 1.5f;
    engine::Handle<engine::GameObject> Root;
    engine::Handle<engine::ui::CanvasGroup> RootCanvasGroup;
    engine::Handle<engine::RectTransform> RectTransform;
    engine::Handle<engine::GameObject> SoftRoot;
    engine::Handle<engine::ui::Text> SoftText;
    engine::Handle<engine::GameObject> LivesRoot;
    engine::Handle<engine::ui::Text> LivesCounter;
    engine::Handle<engine::GameObject> BoostersRoot;
    engine::Handle<engine::ui::Image> BoosterImage;
    engine::Handle<engine::ui::Text> BoosterCountText;
    std::vector<ArcheologyRewardsPanelItemBoosterPreset> BoosterPresets;
    engine::Handle<engine::GameObject> FallbackRoot;
    engine::Handle<engine::ui::Image> FallbackImage;
    // Empty until the art is applied, then bronze, silver and gold in that order.
    std::vector<SpritePtr> FallbackSprites;
    engine::Handle<engine::GameObject> CheckMarkRoot;
    engine::Handle<engine::ui::CanvasGroup> CheckmarkCanvasGroup;
    std::shared_ptr<Common::SoundId> CheckmarkAppearSound;
    engine::Handle<ArcheologyRewardsPanelTooltip> Tooltip;
    // Starts at -1, which is no valid index, until a stage is assigned.
    int32_t StageIndex = -1;
    engine::Handle<ArcheologyRewardsPanel> Panel;

    void InitDisabled();
    void Init(int32_t stageIndex, bool isCompleted, bool isShown);
    void SetEnabled(bool enabled);
    std::shared_ptr<engine::tween::Sequence> GetCompletionAnimation();
    std::shared_ptr<engine::tween::Tween> GetFadeOutAnimation(float duration);
    // What a tooltip line says of the item.
    static std::string GetRewardItemText(const Core::Rewards::RewardItem& item);
    // Whether the reward is drawn with the generic picture (and has a tooltip).
    bool ShowsFallback() const;

private:
    void SetupRewardVisuals(const QF::Archeology::Core::ArcheologyActiveEventManager::StageInfo* stage,
                            const Core::Config::RewardItemInfoList* rewards);
};

class ArcheologyRewardsPanelChest : public engine::Component {
public:
    engine::Handle<engine::ui::Image> ChestImage;
    SpritePtr ChestClosedSprite;
    SpritePtr ChestOpenedSprite;
    engine::Handle<ArcheologyRewardsPanelTooltip> Tooltip;

    void Init(ArcheologyRewardsPanel* owner);
    void SetClosed();
    void SetOpened();
    bool IsOpened() const;

private:
    engine::Handle<ArcheologyRewardsPanel> _owner;
    bool _opened = false;
};

// The stage rewards on a progress bar: a window of slots over the stages that
// slides on as the event goes, check marks on the stages done and the chest
// with the last stage's reward at the end.
class ArcheologyRewardsPanel : public QF::Archeology::View::BaseArcheologyViewComponent {
public:
    // Four sections have five borders and a slot stands at each of them, so RewardItems needs one
    // entry more than this.
    static constexpr int32_t ProgressBarSectionCount = 4;
    // Height of the slots inside their container. The assembler sets that container lower than the
    // bar by the same amount, so the two cancel out and the slots are centred on the bar.
    static constexpr float SlotY = 25;

    float StageCompletionProgressBarAnimationDuration = 0.5f;
    float StageAdvancementMoveAnimationDuration = 1;
    float StageAdvancementFirstItemFadeAnimationDuration = 0.5f;
    engine::Handle<engine::ui::Slider> ProgressBar;
    engine::Handle<engine::RectTransform> ProgressBarArea;
    engine::Handle<ArcheologyRewardsPanelChest> Chest;
    std::vector<engine::Handle<ArcheologyRewardsPanelItem>> RewardItems;
    std::shared_ptr<Common::SoundId> ProgressBarFillSound;

    // Has to bear being run again: InitInternal calls it, and so does the assembler when the
    // pictures arrive after the panel has been initialised.
    void Setup();
    engine::Task<> PlayStageCompletionAnimation();
    engine::Task<> PlayStageAdvanceAnimation();
    void CheatReset();
    // Takes a place on the bar, not a stage index. The two differ once the window has slid, and in
    // a short event stage k stands in slot k + 1.
    engine::Vector3 GetItemPosition(int32_t slotIndex) const;
    static float GetProgressBarValue(int32_t completedCount);
    void SetProgressBarValue(int32_t completedCount);
    float ProgressBarValue() const;
    bool IsAnimating() const;
    // Fewer stages than the slots less one: the window cannot slide, so
    // stage k keeps slot k + 1 and the bar steps one slot per stage.
    bool IsShortEvent() const;
    using QF::Archeology::View::BaseArcheologyViewComponent::ActiveEventManager;

protected:
    const char* ViewName() const override { return "ArcheologyRewardsPanel"; }
    void InitInternal() override { Setup(); }
    void OnDestroy() override;

private:
    void SetupProgressBar();
    void SetupRewards();
    std::shared_ptr<engine::tween::Tween> BarTo(float value, float duration);
    void SetBarEnabled(bool enabled);
    engine::Task<> AwaitAnimation();

    std::shared_ptr<engine::tween::Sequence> _animation;
};

}  // namespace Dozered::Behaviour::Archeology
