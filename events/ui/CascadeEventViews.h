#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/model/RewardPackInfo.h"
#include "core/starter/GameComponent.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "events/staged/CascadeEventActiveEventManager.h"
#include "events/staged/CascadeEventTypes.h"
#include "events/ui/CascadeEventBoosterPreset.h"
#include "events/ui/EventProgressAnimators.h"
#include "foundation/util/TimeDelta.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/RewardTitleInfo.h"
#include "ui/windows/WindowSetUps.h"
#include "values/RewardsTrack.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace Dozered::Utils::ComponentWrappers {
class ButtonWrapper;
}

// The staged events on screen, shared by the cascade event and the combo
// tournament: the progress bar with its next rewards, the sub-stage reward
// slot, the grand-prize block, the countdown label, and the cascade event's
// own window. All are drawn by the program.
namespace Dozered::Events::UI {

using Progress = QF::CascadeEvent::CascadeEventProgress;
using Manager = QF::CascadeEvent::CascadeEventActiveEventManager;
using PackPtr = std::shared_ptr<const Core::Config::RewardPackInfo>;
using PackGetter = std::function<PackPtr(const std::string&)>;

struct StagedEventLook {
    static constexpr engine::Color Card{0.98f, 0.94f, 0.86f, 1};
    static constexpr engine::Color Header{0.20f, 0.42f, 0.72f, 1};
    static constexpr engine::Color BarBack{0.36f, 0.30f, 0.28f, 1};
    static constexpr engine::Color BarFill{0.98f, 0.70f, 0.18f, 1};
    static constexpr engine::Color Reward{0.44f, 0.74f, 0.40f, 1};
    // The light back of a reward's pictures.
    static constexpr engine::Color RewardChip{1.0f, 0.96f, 0.86f, 1};
    static constexpr engine::Color Coins{0.98f, 0.82f, 0.24f, 1};
    static constexpr engine::Color Booster{0.52f, 0.56f, 0.92f, 1};
    static constexpr engine::Color Lives{0.90f, 0.34f, 0.38f, 1};
    static constexpr engine::Color Play{0.30f, 0.72f, 0.30f, 1};
    static constexpr engine::Color Done{0.40f, 0.62f, 0.40f, 1};
    static constexpr engine::Color Highlight{1, 1, 0.85f, 0.45f};
};

// A stage's reward: its coins, boosters, lives and pickaxes, each a picture
// with its amount side by side; the completed mark once the event is done.
// Hidden without a pack.
class CascadeEventRewardView : public Utils::GameComponent {
public:
    engine::Handle<engine::ui::Image> Back;
    engine::Handle<engine::GameObject> SoftBlock;
    engine::Handle<engine::ui::Text> SoftCounter;
    engine::Handle<engine::GameObject> LifeBlock;
    engine::Handle<engine::ui::Text> LifeCounter;
    engine::Handle<engine::GameObject> ArcheologyPickaxesBlock;
    engine::Handle<engine::ui::Text> ArcheologyPickaxesCounter;
    engine::Handle<CascadeEventProgressBarBoostersView> Boosters;
    engine::Handle<engine::GameObject> CompleteBlock;

    // Adds the view and its drawn blocks to the object, which keeps its size
    // and layer; the texts are fontSize tall.
    static CascadeEventRewardView& Build(engine::GameObject& object, float fontSize, engine::Color back);

    void SetupReward(const PackPtr& pack);
    void ShowCompleted();
    void InitCompleteBlock(bool isCompleted);

private:
    // The blocks shown share the width, left to right.
    void LayOut();
};

// The grand-prize block: coins take the place of boosters; boosters alone
// use the smallest preset with room for them (the largest when none has).
class CascadeEventRewardTemplate : public Utils::GameComponent {
public:
    struct BoosterIcon {
        engine::Handle<engine::GameObject> Root;
        engine::Handle<engine::ui::Image> Icon;
        engine::Handle<engine::ui::Text> Text;
    };
    struct RewardPreset {
        engine::Handle<engine::GameObject> PresetObjects;
        std::vector<BoosterIcon> BoosterIcons;
    };
    std::vector<RewardPreset> RewardPresets;
    engine::Handle<engine::GameObject> BoostersBlock;
    engine::Handle<engine::GameObject> CoinsBlock;
    engine::Handle<engine::ui::Text> CurrencyText;
    engine::Handle<engine::GameObject> LifeCounterBlock;
    engine::Handle<engine::ui::Text> LifeCounterText;
    engine::Handle<engine::GameObject> EndlessBoosterTimer;
    engine::Handle<engine::ui::Text> EndlessBoosterTimerText;

    // The presets sorted by icon count and the index of the one for that many boosters.
    static size_t ChoosePreset(std::vector<RewardPreset>& presets, size_t boosters);
    // Builds the drawn block under the parent, anchored in it.
    static CascadeEventRewardTemplate& Build(engine::GameObject& parent, const std::string& name);
    void Init(const Core::Config::RewardPackInfo& reward);
};

// Counts an event's time down; while not working it shows "---".
class CascadeEventTimer : public Utils::GameComponent {
public:
    static constexpr const char* TimerTextId = "Windows.CascadeEventWindow.TimerText";
    using TimeGetter = std::function<QF::Utils::TimeDelta(const std::string&)>;

    engine::Handle<engine::ui::Text> TimerText;
    bool SetPlainTime = false;

    void Init(TimeGetter leftEventTimeGetter, std::string eventName, std::string timerTextId,
              std::string completedLocaleId);
    void Deinit();
    bool IsWorking() const { return _isWorking; }
    void SetIsWorking(bool working);
    // The label for the time left now.
    void Refresh();

protected:
    void Update() override { Refresh(); }

private:
    TimeGetter _leftEventTimeGetter;
    std::string _eventName;
    std::string _textId;
    std::string _completedLocaleId;
    bool _isWorking = true;
};

class CascadeEventProgressView;

// The slot of the stage's first sub-stage reward, shown until it is passed.
class CascadeEventSubRewardsView : public Utils::GameComponent {
public:
    engine::Handle<CascadeEventRewardView> CascadeEventSubReward;

    // The reward id the slot shows at that progress; none hides it.
    static std::optional<std::string> RewardToShow(const Manager& manager, const Progress& progress,
                                                   const PackGetter& getter);
    static Progress GetStartProgress(int32_t stage) { return {stage, 0}; }
    static Progress GetEndProgress(const Manager& manager, int32_t stage);

    void Init(const Manager* manager, PackGetter getter);
    void DeInit();
    void UpdateView(std::optional<Progress> progress, bool isStageChanged);

private:
    const Manager* _manager = nullptr;
    PackGetter _getter;
};

// The bar of a staged event: the items of the current stage filling it, the
// stage's reward at its end and the sub-stage slot. Its animator moves the
// bar; an item arrival fills it and shows the reward window for the rewards
// the controller queued on the way.
class CascadeEventProgressView : public Utils::GameComponent {
public:
    using TitleGetter = std::function<Core::Rewards::RewardTitleInfo()>;
    using BeforeStageChange = EventProgressAnimatorBase::SequenceGetter;
    enum class BarKind { Cascade, Tournament };

    engine::Handle<EventProgressAnimatorBase> Animator;
    engine::Handle<CascadeEventRewardView> RewardView;
    engine::Handle<CascadeEventSubRewardsView> SubRewardsView;

    void Init(Manager* manager, PackGetter rewardPackForEventGetter, TitleGetter rewardTitleInfoGetter,
              Core::Rewards::RewardsTrack rewardsTrack);
    void DeInit();
    // The animator's start: the bar drawn at that progress.
    void SetupAnimator(Progress start);
    void PlayProgressAnimation();
    void AnimateTo(Progress from, Progress to);
    void StoreOldProgress();
    void UpdateRewardIcon(int32_t stageIndex);
    bool IsFlowRunning() const { return _flowRunning; }
    bool IsAnimating() const;
    std::optional<Progress> EventProgress() const;
    // The sequence the bar plays before it leaves that stage (the tournament's unlock).
    void SetBeforeStageChange(BeforeStageChange hook);

    std::function<void(int32_t)> OnStageChanged;
    std::function<void(Progress, Progress)> OnAnimationRoutineFinished;

    // Builds the drawn bar under the parent, anchored in it.
    static CascadeEventProgressView& Build(engine::GameObject& parent, const std::string& name,
                                           engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                           BarKind kind = BarKind::Cascade);

protected:
    // The engine may be gone already: only forget it (the callbacks hold a handle).
    void OnDestroy() override;

private:
    void SetUp();
    void Subscribe();
    void OnItemReceived();
    void StageChanged(int32_t stage);
    void Finish(Progress from, Progress to);
    Manager* _manager = nullptr;
    PackGetter _getter;
    TitleGetter _titleGetter;
    Core::Rewards::RewardsTrack _track = Core::Rewards::RewardsTrack::General;
    QF::Events::Action<> _onStarted, _onBefore, _onReceived;
    QF::Events::Action<int32_t> _onStageChanged;
    QF::Events::Action<std::pair<Progress, Progress>> _onFinished;
    bool _subscribed = false;
    bool _animatorSubscribed = false;
    Progress _startProgress{0, 0};
    // The point the bar rests at (its animator's progress getter).
    Progress _anchor{0, 0};
    bool _hasPendingRewards = false;
    bool _flowRunning = false;
};

// Registers the windows' template types (the templates list them without fields).
struct StagedEventViewTypes {
    static void Register();
};

// The cascade event's information window: its art, the grand prize, the
// progress of the current stage, the time left and the way to play.
class CascadeEventWindow : public Common::UI::BaseWindow, public Common::UI::IPlainInitWindow {
public:
    static constexpr const char* ComponentName = "CascadeEventWindow";
    static constexpr const char* EventTitleFormat = "Windows.CascadeEventWindow.Titles.{0}";
    static constexpr const char* InProgressTextId = "Windows.CascadeEventWindow.Progress";
    static constexpr const char* GrandPrizeHeaderId = "Windows.CascadeEventWindow.GrandPrizeHeader";
    static constexpr const char* DescriptionTextId = "Windows.CascadeEventWindow.Description";
    static constexpr float DelayBeforeShowProgressBar = 0.2f;

    engine::Handle<engine::ui::Text> EventHeaderText;
    engine::Handle<engine::ui::Image> Background;
    engine::Handle<engine::ui::Image> BackgroundPicture;
    engine::Handle<engine::ui::Image> Header;
    engine::Handle<engine::ui::Image> Icon;
    engine::Handle<engine::ui::Text> RewardHeaderText;
    engine::Handle<engine::ui::Text> DescriptionText;
    engine::Handle<CascadeEventTimer> Timer;
    engine::Handle<Utils::ComponentWrappers::ButtonWrapper> PlayButton;
    engine::Handle<CascadeEventProgressView> EventProgressView;
    engine::Handle<CascadeEventRewardTemplate> RewardBlock;

    // Opens the window through the window queue (behind an open window).
    static void Open();

    void Init() override { Setup(); }
    bool Setup();
    void DeInit() override;
    void UpdateUiState(bool isShown) override;
    // Seconds of game time until the bar animates; below zero when it has.
    float BarDelay() const { return _barDelay; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Build();
    bool _setUp = false;
    float _barDelay = -1;
    Progress _start{0, 0};
};

}  // namespace Dozered::Events::UI
