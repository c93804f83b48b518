#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/codecs/BoosterType.h"
#include "config/model/RewardItemInfo.h"
#include "core/starter/GameComponent.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "events/tournament/TournamentRecords.h"
#include "events/ui/CascadeEventViews.h"
#include "foundation/events/EventBus.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowSetUps.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine
namespace engine::ui {
class Image;
class ScrollRect;
class Text;
}  // namespace engine::ui
namespace Dozered::Core::Controller {
class TournamentController;
}
namespace Dozered::Common::UI {
class PlainBubble;
}

// The combo tournament on screen: the leaderboard list with its rows and
// sticky copies of the player's row, the lock over the entry stage, the
// event-art picture, the combo hint and the tournament window. The list views
// are generic: any bot leaderboard can fill them with its own getters.
namespace Dozered::Events::UI {

using Row = QF::Tournament::LeaderboardViewInfo;
using RewardsGetter = std::function<const Core::Config::RewardItemInfoList*(int32_t place)>;
using RowsGetter = std::function<std::vector<Row>()>;

struct TournamentLook {
    static constexpr engine::Color Card{0.96f, 0.93f, 0.98f, 1};
    static constexpr engine::Color Header{0.46f, 0.26f, 0.70f, 1};
    static constexpr engine::Color BotRow{0.99f, 0.97f, 0.92f, 1};
    static constexpr engine::Color PlayerRow{0.62f, 0.86f, 0.52f, 1};
    static constexpr engine::Color Gold{0.98f, 0.78f, 0.16f, 1};
    static constexpr engine::Color Silver{0.76f, 0.78f, 0.82f, 1};
    static constexpr engine::Color Bronze{0.80f, 0.52f, 0.30f, 1};
    static constexpr engine::Color NoPrize{0.84f, 0.80f, 0.76f, 1};
    static constexpr engine::Color Lock{0.30f, 0.26f, 0.36f, 1};
    static constexpr engine::Color Close{0.86f, 0.30f, 0.30f, 1};
    static constexpr engine::Color Play{0.30f, 0.72f, 0.30f, 1};
    // The drawn place badges of the buttons (common windows' pictures): first, second, third, the rest.
    static const std::vector<std::string>& PlaceSprites();
    static constexpr const char* BeforeStartSprite = "Tournament_BeforeStart";
    // A leaderboard row's place plates and prize pictures: first, second, third; and the no-prize one.
    static const std::vector<std::string>& RowPlaceSprites();
    static const std::vector<std::string>& RowPrizeSprites();
    static constexpr const char* RowNoPrizeSprite = "Leaderboard_NoPrize";
    // The plate behind a row's cups: the bots' and the player's.
    static constexpr engine::Color CupsBack{0.93f, 0.88f, 0.78f, 1};
    static constexpr engine::Color PlayerCupsBack{0.80f, 0.93f, 0.70f, 1};
    // The button's place badge: BeforeStartSprite until joined, else by place (the last for places beyond).
    static std::string PlaceBackground(bool joined, int32_t place, const std::vector<std::string>& sprites,
                                       const std::string& beforeStart);
};

// One look for the player's row and another for the bots'.
struct PlayerTypeImage {
    engine::Handle<engine::ui::Image> Image;
    engine::Color DefaultSprite{1, 1, 1, 1};
    engine::Color PlayerSprite{1, 1, 1, 1};
    void Init(bool isPlayer) const;
};
struct PlayerTypeTextColor {
    engine::Handle<engine::ui::Text> Text;
    engine::Color DefaultColor{0, 0, 0, 1};
    engine::Color PlayerColor{0, 0, 0, 1};
    void Init(bool isPlayer) const;
};

// A row's rewards; none clears them.
class BaseLeaderboardEntryRewardsView : public Utils::GameComponent {
public:
    virtual void Init(const Core::Config::RewardItemInfoList* rewards) = 0;
};

// A row's rewards grouped by kind, one icon per kind in a fixed kind order.
class ComboLeaderboardEntryRewardsView : public BaseLeaderboardEntryRewardsView {
public:
    std::vector<engine::Handle<CascadeEventRewardView>> RewardItemIcons;
    void Init(const Core::Config::RewardItemInfoList* rewards) override;
};

// One reward of a row: a booster's picture with "x" and its count, or the coins
// with their count (short from 10000 on); anything else shows the unknown picture.
class LeaderboardRewardItemIcon : public Utils::GameComponent {
public:
    static constexpr int32_t ShortAmountFrom = 10000;
    static constexpr const char* UnknownRewardSprite = "Reward_Unknown";
    // A booster type and its picture.
    struct BoosterIconEntry {
        Common::Enum::BoosterType Type = Common::Enum::BoosterType::None;
        std::string Icon;
    };
    std::vector<BoosterIconEntry> BoosterSprites;
    std::string UnknownItemSprite;
    engine::Handle<engine::ui::Text> AmountText;
    engine::Handle<engine::ui::Image> TargetImage;
    std::string SoftCurrency;

    // The pictures of every booster the game draws, by its name.
    static std::vector<BoosterIconEntry> DrawnBoosterSprites();
    // Adds the icon with its picture and amount to the object.
    static LeaderboardRewardItemIcon& Build(engine::GameObject& object, float fontSize);

    void Init(const std::shared_ptr<Core::Config::RewardItemInfo>& info);
    void Deinit();
    // The picture shown, as last set.
    const std::string& Picture() const { return _picture; }

private:
    void ShowPicture(const std::string& picture);
    std::string _picture;
};

// A row's rewards one icon each, in order, for as many as there are icons.
class LeaderboardEntryRewardsView : public BaseLeaderboardEntryRewardsView {
public:
    std::vector<engine::Handle<LeaderboardRewardItemIcon>> RewardItemIcons;
    void Init(const Core::Config::RewardItemInfoList* rewards) override;
    // Fills RewardItemIcons from the icons among the children, in order.
    void FindRewardItemIcons();
};

// Which rewards view a drawn list's rows carry.
enum class LeaderboardRewardsLook { ByKind, OnePerReward };

class LeaderboardEntryView : public Utils::GameComponent {
public:
    PlayerTypeImage BaseImage;
    PlayerTypeTextColor NameText;
    int32_t NameMaxLength = 12;
    engine::Handle<engine::ui::Text> CupsCounterText;
    // Behind the cups, in the player's or the bots' look; optional.
    PlayerTypeImage CupsCounterBackImage;
    engine::Handle<engine::ui::Text> PlaceText;
    engine::Color PlaceTextDefaultColor{0, 0, 0, 1};
    std::vector<engine::Color> PlaceTextColors;
    // The pictures by place index, by name (drawn through the image's UiArtImage).
    engine::Handle<engine::ui::Image> PlaceBackImage;
    std::vector<std::string> PrizePlacesBackSprites;
    engine::Handle<engine::ui::Image> RewardIconImage;
    std::vector<std::string> PrizePlacesSprites;
    std::string NotPrizePlaceSprite;
    // Optional: shown on a row with rewards; a tap on it shows the bubble (when there is one).
    engine::Handle<Utils::ComponentWrappers::ButtonWrapper> RewardPreviewButton;
    engine::Handle<Common::UI::PlainBubble> Bubble;
    engine::Handle<BaseLeaderboardEntryRewardsView> LeaderboardEntryRewardsView;
    bool IsPlayer = false;

    void Init(int32_t placeIndex, const Row& row, const RewardsGetter& rewardGetter);
    void DeInit();
    bool IsActiveBubble() const;
};

class LeaderboardView : public Utils::GameComponent {
public:
    static constexpr int32_t ScrollFramesDelay = 2;

    std::vector<engine::Handle<LeaderboardEntryView>> LeaderboardEntryViews;
    engine::Handle<engine::ui::ScrollRect> ScrollRect;
    engine::Handle<engine::GameObject> ListContent;
    engine::Handle<LeaderboardEntryView> TopStickyView;
    engine::Handle<LeaderboardEntryView> BottomStickyView;
    QF::Events::EventBus<> OnUpdated;

    // Builds the drawn list with that many rows under the parent, anchored in it.
    static LeaderboardView& Build(engine::GameObject& parent, const std::string& name, int32_t rows,
                                  LeaderboardRewardsLook look = LeaderboardRewardsLook::ByKind);

    void Init(QF::Events::EventBus<>* playerScore, QF::Events::EventBus<>* anyBotScore, RewardsGetter rewardGetter,
              RowsGetter dataGetter);
    void UpdateView();
    void DeInit();
    void SetActiveStickyViews(bool active);
    void UpdateStickyViews();
    int32_t PlayerPlaceIndex() const;
    const Core::Config::RewardItemInfoList* PlayerRewards() const;
    int32_t FramesDelay() const { return _framesDelay; }

protected:
    void Update() override;
    // The owner's events may be gone already: only forget them (the callbacks hold a handle).
    void OnDestroy() override;

private:
    QF::Events::EventBus<>* _playerScore = nullptr;
    QF::Events::EventBus<>* _anyBotScore = nullptr;
    QF::Events::Action<> _onScore;
    RewardsGetter _rewardGetter;
    RowsGetter _dataGetter;
    std::vector<Row> _rows;
    int32_t _framesDelay = -1;
    bool _stickyActive = true;
    bool _listening = false;
};

// The lock over the entry stage: "in" closes it, "open" opens it and the
// picture behind fades; the bar waits for the opening before it leaves the stage.
class TournamentLockedAnimation : public Utils::GameComponent {
public:
    static constexpr const char* LockingAnimation = "in";
    static constexpr const char* UnlockingAnimation = "open";
    static constexpr const char* FirstEnterAchievement = "first_enter_tournament";
    static constexpr float DelayBeforeLockingAnimation = 0.3f;
    static constexpr float DelayBeforeImpact = 0.3f;
    static constexpr float BackFadeDuration = 0.2f;
    // The drawn clips' lengths.
    static constexpr float LockingDuration = 0.4f;
    static constexpr float UnlockingDuration = 0.6f;

    engine::Handle<engine::GameObject> Lock;
    engine::Handle<engine::ui::Image> Back;
    engine::Handle<engine::GameObject> ImpactAnimation;

    void InitForButton(CascadeEventProgressView* animator);
    void InitForWindow(CascadeEventProgressView* animator);
    // The window has finished showing: a first opening before joining locks now.
    void OnWindowShown();
    void ShowLockedState();
    void ShowUnlockedState();
    void PlayLockingAnimation(float delay);
    void PlayUnlockingAnimation(float delay);
    void DeInit();
    bool IsPlaying() const { return _playing; }
    bool IsLocked() const { return _locked; }
    // The clip on screen and the time into it.
    const std::string& CurrentAnimation() const { return _clip; }

protected:
    void Update() override;
    void OnDestroy() override { DeInit(); }

private:
    void Hook(CascadeEventProgressView* animator);
    void ShowState(bool locked);
    void SetBackAlpha(float alpha);
    EventProgressAnimatorBase::SequencePtr BeforeStageChange(int32_t stageLeft);
    engine::Handle<CascadeEventProgressView> _animator;
    bool _locked = false;
    bool _playing = false;
    bool _lockOnShown = false;
    std::string _clip;
    float _wait = 0;
    float _time = 0;
};

// One sprite of the running tournament's art container, by name.
class TournamentResourceView : public Utils::GameComponent {
public:
    engine::Handle<engine::ui::Image> Image;
    std::string Resource;
    bool PreserveAspect = false;
    void Setup(const std::string& name);

protected:
    // Shows its sprite and follows the tournaments that start after it.
    void Start() override;
    // Leaves the image empty and off.
    void OnDestroy() override;

private:
    void Unsubscribe();
    QF::Events::Action<> _onEventStarted;
    std::weak_ptr<QF::Events::BaseEventBus> _startedBus;
    QF::Events::EventBus<>* _started = nullptr;
};

// The note about combos over the window; any of its buttons closes it.
class TournamentHintView : public Utils::GameComponent {
public:
    static constexpr const char* ComboTextId = "UI.Kitchen.Combo";
    static constexpr const char* ComboTextFormats[] = {"{0} x3", "{0} x9", "{0} x10"};
    std::vector<engine::Handle<engine::ui::Text>> ComboTexts;
    std::vector<engine::Handle<Utils::ComponentWrappers::ButtonWrapper>> HideButtons;
    void Init();
    void Show() override { SetActive(true); }
    void Hide() override { SetActive(false); }
};

enum class EventWindowResult { None = 0, Closed = 1, Completed = 2, CompletedWithRewards = 3 };

struct TournamentViewTypes {
    static constexpr const char* WindowType = "TournamentWindow";
    static void Register();
};

class TournamentWindow : public Common::UI::BaseWindow, public Common::UI::IPlainInitWindow {
public:
    static constexpr const char* ComponentName = "TournamentWindow";
    static constexpr const char* EventTitleFormat = "Windows.TournamentWindow.Titles.{0}";
    static constexpr const char* RewardSourceName = "tournament";
    static constexpr const char* EventCompleteId = "Windows.TournamentWindow.EventCompleteText";
    static constexpr const char* GiftsCounterId = "Windows.TournamentWindow.GiftsCounter";
    // The grand reward's title band and the hint button's text.
    static constexpr const char* GrandRewardTitleId = "Windows.TournamentWindow.GrandRewardTitle";
    static constexpr const char* HintButtonTextId = "Windows.TournamentWindow.HintButton";
    // The combo's picture on the rules' panels (common windows' bundle).
    static constexpr const char* ComboPicture = "Event_Combo";
    static constexpr const char* TimerEndedId = "Windows.PrestigeLeaderboardWindow.TimerEnded";
    static constexpr const char* FirstPlaceAchievement = "first_place_tournament";
    static constexpr float DelayBeforeShowProgressBar = 0.2f;
    static constexpr int32_t Rows = 50;
    using Completion = std::function<void(EventWindowResult)>;

    engine::Handle<TournamentResourceView> BackView;
    // The header's drawing over its plain band.
    engine::Handle<TournamentResourceView> HeaderView;
    engine::Handle<engine::ui::Text> EventHeaderText;
    engine::Handle<engine::ui::Text> EventCompleteText;
    engine::Handle<engine::ui::Text> GiftsCounter;
    engine::Handle<LeaderboardView> Leaderboard;
    engine::Handle<Utils::ComponentWrappers::ButtonWrapper> GetRewardsButton;
    engine::Handle<Utils::ComponentWrappers::ButtonWrapper> CloseButton;
    engine::Handle<CascadeEventProgressView> EventProgressView;
    engine::Handle<CascadeEventTimer> EventTimer;
    engine::Handle<engine::GameObject> GrandRewardBubble;
    engine::Handle<CascadeEventRewardTemplate> GrandRewardBlock;
    engine::Handle<Utils::ComponentWrappers::ButtonWrapper> GrandRewardButton;
    engine::Handle<Utils::ComponentWrappers::ButtonWrapper> HintButton;
    engine::Handle<TournamentHintView> HintView;
    engine::Handle<TournamentHintView> LockedHintView;
    engine::Handle<TournamentLockedAnimation> LockedAnimation;
    engine::Handle<engine::GameObject> LockedBackBar;
    engine::Handle<engine::GameObject> DefaultBackBar;
    Core::Rewards::RewardTitleInfo RewardTitleInfo;

    // Opens the window through the window queue; a completion with rewards
    // shows the General track's reward window after it.
    static void Open();

    void Init() override { Init(Completion{}); }
    void Init(Completion onComplete);
    void UpdateView();
    void CompleteEvent();
    void DeInit() override;
    void UpdateGiftsCounter();
    PackPtr TryGetEventLastReward() const;
    void UpdateUiState(bool isShown) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void Build();
    Completion _onComplete;
    bool _setUp = false;
    float _barDelay = -1;
    float _bubbleTime = -1;
    Progress _start{0, 0};
    QF::Events::Action<> _onEngineEvent, _onTimeCompleted;
    QF::Events::Action<QF::CascadeEvent::CascadeEventFinishReason> _onConcluded;
    QF::Events::Action<> _onLeaderboardUpdated;
};

}  // namespace Dozered::Events::UI
