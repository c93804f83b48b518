#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/codecs/BoosterType.h"
#include "config/codecs/DifficultyGrade.h"
#include "config/model/LevelInfo.h"
#include "core/events/BoosterEvents.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Slider.h"
#include "foundation/events/EventManager.h"
#include "kitchen/windows/start/StartLevelViews.h"
#include "kitchen/windows/start/WinStreakViews.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/PopupRunTrigger.h"
#include "util/skeletal/SkeletalGraphicsWrapper.h"
#include "util/wrappers/ButtonWrapper.h"

namespace Dozered::Common::UI {
class PrestigeView;
}

namespace Dozered::Kitchen::Windows {

class BoosterLayout;
class PreLevelAdBoostView;
class DifficultyGradeViewsGroup;
class OrlaneLevelView;
class OrlaneLevelProgressBar;
class DifficultyRewardView;

// Fired when the selection of every pre-level booster turns on or off.
using AllBoosterSelectionChanged = Events::AllBoosterSelectionChanged;

// What the start window asks of the meta screen's flows, which the game hands
// over where it has them. A missing entry is a flow the scene does not have.
struct StartLevelFlows {
    using BoosterList = std::vector<Common::Enum::BoosterType>;
    // Starts the current level with the boosters; false when it cannot start (no life left).
    std::function<bool(const BoosterList& selected, const BoosterList& recommended, bool replay)> TryPlayCurrentLevel;
    std::function<bool()> ShouldAutoShowUpgradeWindow;
    // Opens the upgrade window; `onClose` runs when it closes.
    std::function<void(std::function<void()> onClose)> ShowUpgradeWindow;
    // Stops the meta screen's reward flow: the level takes over.
    std::function<void()> CancelRewardsFlow;
    // The meta screen's popups wait while the play button's flow runs (the upgrade window before the level).
    std::function<void()> BlockPopupTriggers;
    std::function<void()> UnblockPopupTriggers;

    static StartLevelFlows& Current();

    template <class Visit>
    void ForEachHook(Visit&& visit) const {
        visit("TryPlayCurrentLevel", TryPlayCurrentLevel);
        visit("ShouldAutoShowUpgradeWindow", ShouldAutoShowUpgradeWindow);
        visit("ShowUpgradeWindow", ShowUpgradeWindow);
        visit("CancelRewardsFlow", CancelRewardsFlow);
        visit("BlockPopupTriggers", BlockPopupTriggers);
        visit("UnblockPopupTriggers", UnblockPopupTriggers);
    }
};

// The window before a kitchen level: title, goal and limit, grade, booster
// choice, first-try bonus, prestige block, the special-mode look and the play
// button. Set up after a loss it is the replay window.
class StartLevelWindow : public Common::UI::BaseWindow, public Common::UI::PopupRunTrigger {
public:
    using BoosterType = Common::Enum::BoosterType;
    using ButtonWrapper = Utils::ComponentWrappers::ButtonWrapper;
    using SkeletalWrapper = Windows::WinStreakView::SkeletalWrapper;

    static constexpr const char* PlayText = "Windows.StartLevelWindow.PlayText";
    static constexpr const char* AdBoostText = "Windows.StartLevelWindow.AdBoostButton";
    static constexpr const char* ReplayText = "Windows.StartLevelWindow.ReplayText";
    // The replay's heading over its lose reasons.
    static constexpr const char* LevelFailedTextId = "Windows.StartLevelWindow.LevelFailed";
    static constexpr const char* PrestigeRoundHeaderTextId = "Windows.StartLevelWindow.PrestigeBlock.Header";
    static constexpr const char* OrlaneAchievement = "get_orlanemode";
    // The special mode's extra-tips mark in the first-try block.
    static constexpr const char* ExtraTipsTextId = "Windows.StartLevelWindow.Difficulty.ExtraTips";

    engine::Handle<engine::ui::Text> EpisodeName;
    engine::Handle<StartLevelWindowLevelGoalsView> LevelGoalsView;
    engine::Handle<LoseReasonsView> LoseReasons;
    engine::Handle<BoosterLayout> Boosters;
    engine::Handle<PreLevelAdBoostView> AdBoostView;
    engine::Handle<engine::ui::Text> AdBoostButtonText;
    engine::Handle<DifficultyGradeViewsGroup> DifficultyGradeViews;
    engine::Handle<OrlaneLevelView> OrlaneView;
    engine::Handle<OrlaneLevelProgressBar> OrlaneProgressBar;
    // The win-streak block shown in place of the goals, its view and the cross-fade between the two.
    engine::Handle<engine::GameObject> WinStreakBlock;
    engine::Handle<Windows::WinStreakView> StreakView;
    engine::Handle<WinStreakContainersAnimator> StreakContainers;
    engine::Handle<engine::GameObject> SoftCurrencyUI;
    engine::Handle<engine::GameObject> DifficultyText;
    engine::Handle<Utils::ComponentWrappers::Skeletal::SkeletalGraphicsWrapper> DifficultyGlow;
    engine::Handle<DifficultyRewardView> DifficultyReward;
    // The title band's prestige look while a prestige round runs.
    engine::Handle<Common::UI::PrestigeView> TitlePrestigeView;
    engine::Handle<StartLevelFirstTryView> FirstTryView;
    engine::Handle<ButtonWrapper> PlayButton;
    engine::Handle<engine::ui::Text> PlayButtonText;
    engine::Handle<engine::GameObject> CakeSeriesLabel;
    engine::Handle<engine::GameObject> PrestigeBlockRoot;
    engine::Handle<engine::ui::Text> PrestigeRoundHeaderText;
    engine::Handle<engine::ui::Text> PrestigeTrophiesCounterText;
    engine::Handle<EventItemPrestigeBonusView> EventView;
    engine::Handle<engine::GameObject> PlusSign;
    engine::Handle<engine::ui::Image> TournamentItem;
    engine::Handle<engine::ui::Text> TournamentCounterText;
    engine::Handle<engine::RectTransform> OrlaneLevelViewRect;
    engine::Handle<engine::RectTransform> OrlaneViewBackRect;
    engine::Vector2 PrestigeActivePosition{0, -60};
    engine::Vector2 DefaultPosition{0, 0};

    // The running cascade event's id; empty while none runs.
    static std::string ActiveCascadeEventId();
    void SetupFromRoom();
    void SetupReplayWindow();
    void SetupRecommendation(BoosterType boosterType);
    void InitStartLevelWindowView();
    void DeInit() override;

    std::vector<BoosterType> ActiveBoosters() const;
    Common::DifficultyGrade CurrentLevelDifficulty() const;
    bool IsReplay() const { return _isReplay; }
    bool HasLevelInfo() const { return _levelInfo != nullptr; }

    std::shared_ptr<engine::Component> Clone() const override { return std::make_shared<StartLevelWindow>(*this); }

protected:
    void Awake() override;

private:
    void BuildLook();
    void BuildPrestigeEventItems(engine::GameObject& block);
    void BuildGradeLook(engine::GameObject& back, engine::GameObject& firstTry);
    void DressGradeLook();
    void CommonSetup(bool isLost);
    void SwitchView(bool replay);
    void SetupPlayButton(bool replay);
    void Play(bool replay);
    void StartLevel(bool replay);
    void OnHide();
    void CleanUpWinStreak();
    void BuildWinStreakLook(engine::GameObject& back, engine::GameObject& goals);
    void SubscribeWinStreak();
    void UnsubscribeWinStreak();
    void SetupPrestigeBlock();
    void OnBoosterSelectionChanged();
    void RefreshBoosterLooks();
    void SelectEarnedAdBoosters();
    bool HasActiveWinStreak() const;
    bool CanUseOrlaneMode() const;
    // The special mode is usable and every booster of the row is chosen.
    bool OrlaneBoostersAllSelected() const;
    void WhenHidden(std::function<void()> action);
    void WhenShown(std::function<void()> action);

    std::shared_ptr<Core::Config::LevelInfo> _levelInfo;
    std::function<void()> _reinitCallback;
    std::function<void()> _closeWindowCallback;
    bool _isReplay = false;
    // Set-ups count: a promise's action of an older set-up does nothing.
    int _setupGeneration = 0;
    QF::Events::Action<Events::BoosterSelected> _onBoosterSelected;
    bool _subscribed = false;
    bool _winStreakSubscribed = false;
};

}  // namespace Dozered::Kitchen::Windows
