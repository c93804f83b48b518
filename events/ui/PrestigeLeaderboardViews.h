#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/starter/GameComponent.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/core/Handle.h"
#include "events/controller/PrestigeLeaderboardController.h"
#include "events/ui/TournamentViews.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowSetUps.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// The prestige leaderboard on screen: its countdown, the window that
// announces an event and the leaderboard window that, once the time is over,
// pays the player's place and finishes the event.
namespace Dozered::Events::UI {

// Counts the running event down once a second; offline it shows "---".
class PrestigeLeaderboardTimer : public Utils::GameComponent {
public:
    static constexpr const char* TimerTextId = "Windows.CascadeEventWindow.TimerText";
    static constexpr const char* EndedTimerTextId = "Windows.PrestigeLeaderboardWindow.TimerEnded";
    engine::Handle<engine::ui::Text> TimerText;
    bool UseOnlyDigits = false;

    void SetActive(bool active) override;
    bool IsActive() const { return _isActive; }
    void UpdateTimer();

protected:
    void Start() override;
    void Update() override;

private:
    bool _isActive = true;
    float _tick = 0;
};

struct PrestigeLeaderboardViewTypes {
    static void Register();
};

class PrestigeLeaderboardStartWindow : public Common::UI::BaseWindow, public Common::UI::IPlainInitWindow {
public:
    static constexpr const char* ComponentName = "PrestigeLeaderboardStartWindow";
    engine::Handle<Utils::ComponentWrappers::ButtonWrapper> ContinueButton;

    void Init() override;
    void DeInit() override;
    void UpdateUiState(bool isShown) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Build();
    // Holds the meta popups back while the start-level window it opens is up.
    engine::Task<> RunContinueFlow();
    bool _setUp = false;
    // Made by the flow, fired when the window goes.
    std::shared_ptr<engine::CancellationTokenSource> _destroyed;
};

class PrestigeLeaderboardWindow : public Common::UI::BaseWindow, public Common::UI::IPlainInitWindow {
public:
    static constexpr const char* ComponentName = "PrestigeLeaderboardWindow";
    static constexpr const char* LeaderboardTextId = "Windows.PrestigeLeaderboardWindow.Desc";
    static constexpr const char* LeaderboardEndTextId = "Windows.PrestigeLeaderboardEndWindow.Desc";
    static constexpr const char* ButtonWithRewardId = "Windows.PrestigeLeaderboardEndWindow.ClaimRewards";
    static constexpr const char* ButtonWithoutRewardId = "Windows.PrestigeLeaderboardEndWindow.Complete";
    static constexpr const char* RewardSourceName = "prestige_leaderboard";
    static constexpr int32_t Rows = 50;
    static constexpr engine::Color TopSprite{0.36f, 0.30f, 0.62f, 1};
    static constexpr engine::Color TopEndSprite{0.78f, 0.56f, 0.20f, 1};
    using Completion = std::function<void(EventWindowResult)>;

    engine::Handle<LeaderboardView> Leaderboard;
    engine::Handle<engine::ui::Text> LeaderboardText;
    engine::Handle<engine::ui::Image> WindowBackgroundImage;
    engine::Handle<Utils::ComponentWrappers::ButtonWrapper> ClaimRewardsButton;
    engine::Handle<engine::ui::Text> RewardButtonText;
    engine::Handle<Utils::ComponentWrappers::ButtonWrapper> CloseWindowButton;
    engine::Handle<engine::GameObject> EventTimer;

    // Opens the window through the window queue; rewards paid show the General track's reward window after it.
    static void Open();

    void Init() override { Init(Completion{}); }
    void Init(Completion onComplete);
    void UpdateView();
    // The claim, or a close: only once the time is over it finishes the event and pays the place.
    void Complete();
    void DeInit() override;
    void UpdateUiState(bool isShown) override;

protected:
    void Awake() override;

private:
    void Build();
    Completion _onComplete;
    bool _setUp = false;
    QF::Events::Action<Core::Controller::Progress::CompleteEventInfo> _onTimeCompleted;
};

}  // namespace Dozered::Events::UI
