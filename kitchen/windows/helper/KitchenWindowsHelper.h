#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "config/codecs/AdBreakType.h"
#include "config/codecs/BoosterType.h"
#include "config/model/RewardItemInfo.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/tween/Sequence.h"
#include "values/RewardsTrack.h"
#include "kitchen/level/flows/WinWindowShowParams.h"
#include "ui/windows/CommonWindowsHelper.h"

namespace Dozered::Kitchen::Windows {

// The window opener of the kitchen scene: every window over a running or
// finished level opens through it (the level's managers call it directly),
// and every hidden window releases the pause it held. One instance per kitchen
// scene, made by the kitchen starter. Each awaitable show completes when its
// window has closed.
class KitchenWindowsHelper : public Common::UI::CommonWindowsHelper {
public:
    using BaseWindow = Common::UI::BaseWindow;
    using BoosterType = ::Dozered::Common::Enum::BoosterType;
    using AdBreakType = ::Dozered::Common::Enum::AdBreakType;

    static constexpr float WinWindowShowDelay = 2.0f;

    // The window types it opens, as the window bundles name their templates.
    static constexpr const char* PauseWindow = "PauseWindow";
    static constexpr const char* ExitLevelConfirmWindow = "ExitLevelConfirmWindow";
    static constexpr const char* LoseLastChanceWindow = "LoseLastChanceWindow";
    static constexpr const char* WinWindow = "WinWindow";
    static constexpr const char* AdBreakWindow = "AdBreakWindow";
    static constexpr const char* LossEarningsWindow = "LossEarningsWindow";
    static constexpr const char* BoosterRecommendationWindow = "BoosterRecommendationWindow";
    static constexpr const char* StartLevelWindow = "StartLevelWindow";
    static constexpr const char* NoAdsOfferWindow = "NoAdsOfferWindow";
    static constexpr const char* RewardWindow = "RewardWindow";

    // The set-up calls of the windows, which the game sets when it is installed.
    // A missing one shows the window as it is: its stand-in template.
    struct WindowSetUps {
        std::function<void(BaseWindow&)> pause;
        std::function<void(BaseWindow&)> exitConfirm;
        // Init(showParams, onHide), then the controller's Show.
        std::function<void(BaseWindow&, const ::Dozered::Manager::WinWindowShowParams&, std::function<void()> onHide)> win;
        // Shows the window, waits closeTimer seconds and hides it.
        std::function<engine::Task<>(BaseWindow&, AdBreakType, float closeTimer)> adBreak;
        std::function<void(BaseWindow&)> replay;
        std::function<void(BaseWindow&, BoosterType)> startWithRecommendation;

        template <class Visit>
        void ForEachHook(Visit&& visit) const {
            visit("pause", pause);
            visit("exitConfirm", exitConfirm);
            visit("win", win);
            visit("adBreak", adBreak);
            visit("replay", replay);
            visit("startWithRecommendation", startWithRecommendation);
        }
    };
    static WindowSetUps& SetUps();

    // The window as its template made it: what a window without a set-up of its own shows.
    static void ShowAsItIs(BaseWindow& window);
    // The registered set-up, or the window as it is.
    template <typename SetUp, typename... Args>
    static void SetUpOrShow(const SetUp& setUp, BaseWindow& window, Args&&... args) {
        if (setUp) setUp(window, std::forward<Args>(args)...);
        else ShowAsItIs(window);
    }
    // The stand-in notice of an ad break: the window as it is, hidden after `seconds` of game time.
    static void ShowStandInAdBreak(BaseWindow& window, float seconds);

    KitchenWindowsHelper();
    ~KitchenWindowsHelper() override;

    // Stops receiving window hides and ends every wait it still runs.
    void DeInit();

    // ---- pausing shows ----------------------------------------------------------
    // Only while a level runs.
    void TryShowPauseWindow();
    void TryShowExitConfirmWindow();
    void TryShowLastChanceWindowByTime();
    void TryShowLastChanceWindowByVisitor();
    // Hides the other windows and opens the win window after WinWindowDelay().
    void TryShowWinWindow(const ::Dozered::Manager::WinWindowShowParams& showParams, std::function<void()> onHide);
    // 0 s when the interstitial runs before the win window, else WinWindowShowDelay.
    static float WinWindowDelay();
    engine::Task<> TryShowAdBreakWindow(AdBreakType type, float closeTimer, engine::CancellationToken token = {});
    void TryShowStartLevelWindowWithRecommendation(BoosterType boosterType) override;

    // ---- shows without a pause --------------------------------------------------
    // Queues the kept coins; the window may multiply them by a rewarded ad.
    engine::Task<> TryShowLossEarningsWindow(std::shared_ptr<Core::Config::RewardItemInfo> coinReward,
                                             int32_t adMultiplier);
    engine::Task<> TryShowBoosterRecommendationWindow();
    void TryShowReplayWindow();

    // ---- what the level's end flows ask -----------------------------------------
    // Whether the window manager shows any window now.
    bool IsWindowShown() const;
    // Hides the other windows and shows the win window; completes once its hide action has run.
    engine::Task<> ShowWinWindow(const ::Dozered::Manager::WinWindowShowParams& params);
    engine::Task<> ShowAdBreakWindow(AdBreakType type, float seconds);
    engine::Task<> ShowNoAdsOfferWindow();
    // The reward window of the track's pending rewards.
    engine::Task<> ShowCommonRewardWindow(Core::Rewards::RewardsTrack track);

    // An awaited show-or-enqueue that always ends: when the window hid, when the
    // request left the window system without a window (dropped, its load failed,
    // its queue cleared), when the window went without hiding, or at DeInit.
    engine::Task<> ShowOrEnqueueUntilGone(Common::UI::WindowType type, Init init);

protected:
    void OnWindowHide(const Events::WindowHide& hide) override;

private:
    std::shared_ptr<engine::tween::Sequence> _winSequence;
    engine::CancellationTokenSource _leaving;
};

}  // namespace Dozered::Kitchen::Windows
