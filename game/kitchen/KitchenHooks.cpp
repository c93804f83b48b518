/*
 * Fills the kitchen's callback tables with functions that reach the ads, purchases, analytics,
 * events and window managers. Most of them look their controller or manager up in GameState when
 * they are called, so they can be installed before a scene exists and hold no manager between
 * calls. A failed lookup gives a neutral result, such as false, zero, null or nothing done.
 * InstallKitchenHooks runs the installers one after another, and Using fits a set-up written for
 * one window type to hooks that receive a plain BaseWindow.
 */
#include "game/kitchen/KitchenHooks.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "ads/controller/AdvertisementController.h"
#include "ads/manager/AdvertisementManager.h"
#include "analytics/client/AnalyticsEvents.h"
#include "analytics/client/GameAnalytics.h"
#include "analytics/controller/ExternalLeaderboardsController.h"
#include "config/controller/PayerStatus.h"
#include "core/state/GameState.h"
#include "economy/ui/rewards/RewardsCollectionAnimator.h"
#include "economy/ui/rewards/RewardsFlow.h"
#include "economy/ui/rewards/RewardsStartingPoints.h"
#include "engine/async/Task.h"
#include "events/controller/CascadeEventController.h"
#include "game/kitchen/KitchenSceneHooks.h"
#include "game/kitchen/AdPlacementCalls.h"
#include "kitchen/level/flows/LevelEndPorts.h"
#include "kitchen/level/play/PlayLevelFlowManager.h"
#include "kitchen/view/layout/DesktopAdapters.h"
#include "kitchen/windows/accuracy/WinWindowServices.h"
#include "kitchen/windows/helper/KitchenWindowsHelper.h"
#include "kitchen/windows/loss/LossEarningsWindow.h"
#include "kitchen/windows/pause/PauseWindows.h"
#include "kitchen/windows/start/StartLevelWindow.h"
#include "kitchen/windows/start/WinStreakViews.h"
#include "kitchen/windows/win/WinWindow.h"
#include "kitchen/windows/win/WinWindowRewardItemView.h"
#include "meta/hud/CurrencyUI.h"
#include "progress/controller/LevelProcessor.h"
#include "shop/controller/PurchasesController.h"
#include "shop/manager/ShopManagers.h"
#include "ui/common/widgets/AnimatedCounter.h"
#include "ui/hud/BackButtonManagers.h"
#include "ui/popups/MetaPopupsManager.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/WindowHelperHolder.h"
#include "upgrades/manager/UpgradeManager.h"

namespace Dozered::Game {
namespace {

using Core::State::GameState;

// A kind without a case of its own counts as the end of a level: LevelLeft gives
// InterstitialLevelLeft, while a newly added kind would give InterstitialEndOfLevel until it gets
// a case here.
Manager::AdPlacementType InterstitialPlacement(Manager::LevelInterstitial placement) {
    switch (placement) {
        case Manager::LevelInterstitial::LevelLeft:
            return Manager::AdPlacementType::InterstitialLevelLeft;
        case Manager::LevelInterstitial::FailedLevel:
            return Manager::AdPlacementType::InterstitialFailedLevel;
        default:
            return Manager::AdPlacementType::InterstitialEndOfLevel;
    }
}

// The end of a level: the interstitials and the no-ads offer around it, the
// sales a lost level shows, the tournament it counts for and the leaderboard
// of coins earned on levels.
void InstallLevelOutsideServices() {
    using Manager::LevelInterstitial;
    // The table is filled field by field and not replaced as a whole, because LiveEventPorts sets
    // IsCascadeEventActive in the same table; assigning a fresh object here could wipe that hook.
    auto& services = Manager::LevelOutsideServices::Current();
    services.CanShowAd = [](LevelInterstitial placement) {
        const auto ads = AdsManager();
        return ads && ads->CanShowAd(InterstitialPlacement(placement));
    };
    // A false return means that no ad started. Without an ad manager onComplete is not called
    // either, so the caller has to go on by itself. When the ad does end, its success flag is
    // dropped and onComplete runs for both outcomes, since an interstitial carries no reward to
    // decide about.
    services.TryShowAd = [](LevelInterstitial placement, std::function<void()> onComplete) {
        const auto ads = AdsManager();
        return ads && ads->TryShowAd(InterstitialPlacement(placement), [onComplete = std::move(onComplete)](bool) {
                   if (onComplete) onComplete();
               });
    };
    services.MarkInterstitialShownAfterLevel = [] {
        if (auto* ads = GameState::TryGet<Core::Controller::AdvertisementController>()) ads->ShownInterstitialAfterLevel = true;
    };
    // Without an offer manager this and the next hook answer false, so the level's end goes on as
    // if there were no offer to show.
    services.NoAdsIsFirstShowWithEcpm = [] {
        const auto offer = GameState::TryGetManager<Manager::NoAdsOfferManager>(false);
        return offer && offer->IsFirstShowWithEcpm();
    };
    services.NoAdsNeedToAutoShowOffer = [] {
        const auto offer = GameState::TryGetManager<Manager::NoAdsOfferManager>(false);
        return offer && offer->NeedToAutoShowOffer();
    };
    auto& noAds = Manager::NoAdsAdvertising::Current();
    noAds.IsEndlessNoAdsActive = [] {
        auto* ads = GameState::TryGet<Core::Controller::AdvertisementController>();
        return ads && ads->IsEndlessNoAdsActive();
    };
    // The lower of the two levels counts, as either kind of ad is enough: with interstitials from
    // level 12 and banners from level 8 the answer is 8. Without the ad controller it is 0.
    noAds.MinLevelWithNoAdAffectedPlacement = [] {
        using Common::Enum::AdType;
        auto* ads = GameState::TryGet<Core::Controller::AdvertisementController>();
        return ads ? std::min(ads->GetMinLevelWithAd(AdType::Interstitial), ads->GetMinLevelWithAd(AdType::Banner)) : 0;
    };
    // Without the ad controller the earliest possible date stands in, so a check of the time
    // passed since the last showing sees it as long ago.
    noAds.NoAdsLastShownDate = [] {
        auto* ads = GameState::TryGet<Core::Controller::AdvertisementController>();
        return ads ? ads->GetNoAdsLastShownDate() : Manager::NoAdsAdvertising::DateTime::min();
    };
    noAds.NextInterstitialWillBeSkipped = [] {
        auto* ads = GameState::TryGet<Core::Controller::AdvertisementController>();
        return ads && ads->NextInterstitialWillBeSkipped();
    };
    services.LogNoAdsShownTime = [] {
        if (auto* ads = GameState::TryGet<Core::Controller::AdvertisementController>()) ads->LogNoAdsShownTime();
    };
    services.TryShowNewRegularSales = [](Core::Config::SaleShowTrigger trigger) {
        if (auto* purchases = GameState::TryGet<Core::Controller::PurchasesController>()) purchases->TryShowNewRegularSales(trigger);
    };
    services.AddEarnedMoneyToLeaderboardScore = [](int32_t coins) {
        if (auto* leaderboards = GameState::TryGet<Core::Controller::ExternalLeaderboards::ExternalLeaderboardsController>())
            leaderboards->AddEarnedMoneyToLeaderboardScore(coins);
    };
}

// Runs the window's own set-up when the template holds its component, else
// shows the template as it is.
template <typename T, typename SetUp>
auto Using(SetUp setUp) {
    // The generic lambda lets one adapter serve hooks with different parameter lists. It keeps its
    // own copy of setUp, as the hook outlives this call. The arguments are passed on as lvalues,
    // so a set-up that takes one by value, like the win window's onHide, gets a copy it may move
    // from.
    return [setUp](Common::UI::BaseWindow& window, auto&&... args) {
        if (auto* typed = dynamic_cast<T*>(&window)) setUp(*typed, args...);
        else Kitchen::Windows::KitchenWindowsHelper::ShowAsItIs(window);
    };
}

// A template without the ad-break component shows the helper's stand-in notice.
engine::Task<> ShowStandInAdBreak(Common::UI::BaseWindow& window, float seconds) {
    // This is a coroutine just to yield the Task that the ad-break hook must return; it does not
    // wait for the seconds to pass, but ends as soon as the helper's call returns. The window is
    // held by reference and has to live until the body has run.
    Kitchen::Windows::KitchenWindowsHelper::ShowStandInAdBreak(window, seconds);
    co_return;
}

// The kitchen's windows helper opens these windows by type; here it learns how
// each is set up. The start window's play button starts the level through the
// play-level flow; the win and loss windows ask the ads.
void InstallKitchenWindowHooks() {
    using namespace Kitchen::Windows;
    using BoosterType = ::Dozered::Common::Enum::BoosterType;
    auto& setUps = KitchenWindowsHelper::SetUps();
    setUps.pause = Using<PauseWindow>([](PauseWindow& window) { window.Setup(); });
    setUps.exitConfirm = Using<ExitLevelConfirmWindow>([](ExitLevelConfirmWindow& window) { window.Setup(); });
    setUps.replay = [](Common::UI::BaseWindow& window) {
        if (auto* start = dynamic_cast<StartLevelWindow*>(&window)) start->SetupReplayWindow();
    };
    // The recommendation is filled in before the window is shown, so the player does not see it
    // without the booster.
    setUps.startWithRecommendation = Using<StartLevelWindow>([](StartLevelWindow& window, BoosterType booster) {
        window.SetupRecommendation(booster);
        KitchenWindowsHelper::ShowAsItIs(window);
    });
    // Init comes before showing for the same reason: the window needs its params and its onHide
    // callback in place by the time it appears.
    setUps.win = Using<WinWindow>([](WinWindow& window, const Manager::WinWindowShowParams& params,
                                     std::function<void()> onHide) {
        window.Init(params, std::move(onHide));
        KitchenWindowsHelper::ShowAsItIs(window);
    });
    setUps.adBreak = [](Common::UI::BaseWindow& window, Common::Enum::AdBreakType type, float closeTimer) -> engine::Task<> {
        if (auto* adBreak = dynamic_cast<AdBreakWindow*>(&window)) return adBreak->Init(type, closeTimer);
        return ShowStandInAdBreak(window, closeTimer);
    };

    // The start window's own table; it lets the window start levels and open the upgrades without
    // knowing the managers behind them.
    auto& flows = StartLevelFlows::Current();
    flows.TryPlayCurrentLevel = [](const StartLevelFlows::BoosterList& selected, const StartLevelFlows::BoosterList& recommended,
                                   bool replay) {
        // False covers both a missing flow manager and a level the flow refuses to start, so the
        // window can't tell the two apart.
        auto flow = GameState::TryGetManager<Manager::PlayLevelFlowManager>(false);
        return flow && flow->TryPlayCurrentLevel(selected, recommended, replay);
    };
    // Before a fresh level the upgrades window may open first; its play button starts the level.
    flows.ShouldAutoShowUpgradeWindow = [] {
        auto upgrades = GameState::TryGetManager<Manager::UpgradeManager>(false);
        return upgrades && upgrades->ShouldAutoShowUpgradeWindow();
    };
    // Without an upgrade manager nothing opens and onClose is not called.
    // ShouldAutoShowUpgradeWindow answers false in that same case, so ask it first and start the
    // level directly on false.
    flows.ShowUpgradeWindow = [](std::function<void()> onClose) {
        if (auto upgrades = GameState::TryGetManager<Manager::UpgradeManager>(false)) upgrades->ShowUpgradeWindow(std::move(onClose));
    };
    flows.CancelRewardsFlow = [] { ::Dozered::Economy::UI::Rewards::RewardsFlow::CancelFlow(); };
    flows.BlockPopupTriggers = [] {
        if (const auto popups = Core::State::GameState::TryGetManager<Manager::Common::MetaPopupsManager>(false))
            popups->BlockPopupTriggers();
    };
    flows.UnblockPopupTriggers = [] {
        if (const auto popups = Core::State::GameState::TryGetManager<Manager::Common::MetaPopupsManager>(false))
            popups->UnblockPopupTriggers();
    };
    // The kitchen HUD's desktop exit button presses the scene's back key.
    Kitchen::UI::DesktopAdapter::DesktopExitGameButton::ForceGoBack() = [] {
        if (const auto back = GameState::TryGetManager<Common::UI::BaseBackButtonManager>(false)) back->ForceGoBack();
    };
    // Two lookups can come up empty here, the holder and then its kitchen helper; in either case
    // the press opens no window.
    PauseWindow::SetExitConfirmOpener([] {
        const auto holder = GameState::TryGetManager<Common::UI::WindowHelperHolder>(false);
        if (auto helper = holder ? holder->KitchenHelper<KitchenWindowsHelper>() : nullptr) helper->TryShowExitConfirmWindow();
    });

    auto& win = WinWindowServices::Current();
    win.IsPayer = [] { return Core::Controller::IsPayer(); };
    // The enum is turned into its name, so the win window needs no ad types. The name is written
    // on success as well, so it is the returned bool that decides, not whether the string is
    // filled.
    win.CanShowMultiplicationAd = [](std::string& reason) {
        ::Dozered::Ads::AdSkippedReason why;
        const bool can = CanShowAdOf(Manager::AdPlacementType::MultiplicationRewards, why);
        reason = std::string(::Dozered::Ads::AdSkippedReasonName(why));
        return can;
    };
    // The sponsor chest's rewards are shown in the common reward window.
    Manager::SponsorRewardPlacementHandler::ShowCommonRewardWindow = [] {
        ::Dozered::Common::UI::CommonWindowsHelper::TryShowCommonRewardWindow({}, Core::Rewards::RewardsTrack::General);
    };
    // Goes through ShowRewardedAd, so onEnded(false) also comes when no ad could start; the win
    // window can wait for that one callback and needs no separate check of a return value.
    win.TryShowMultiplicationAd = [](std::function<void(bool)> onEnded) {
        ShowRewardedAd(Manager::AdPlacementType::MultiplicationRewards, std::move(onEnded));
    };
    // The placement's Speed becomes seconds as a fraction: a span of 1500 milliseconds gives 1.5.
    // The result is 0 when the manager or the placement's info is missing, so a caller must not
    // divide by it unchecked.
    win.MultiplicationCycleTime = [] {
        const auto ads = AdsManager();
        const auto* info = ads ? ads->GetPlacementInfo(Manager::AdPlacementType::MultiplicationRewards) : nullptr;
        return info ? static_cast<float>(std::chrono::duration<double>(info->Speed.Span()).count()) : 0.0f;
    };
    win.LogClickAccuracyGameGetButton = [](float result, const std::string& contentType) {
        ::Dozered::Analytics::GameAnalytics::Instance().LogEvent(Analytics::ClickAccuracyGameGetButton(result, contentType));
    };
    // The win window's event items show the running cascade event's own item picture.
    Kitchen::Windows::EventItemIconView::CurrentEventWindowIcon() = []() -> Kitchen::Windows::EventItemIconView::SpritePtr {
        auto* cascade = GameState::TryGet<Core::Controller::CascadeEventController>();
        // The picture is read from the event's resources at each call, so a change of event shows
        // without installing again. Null comes back when there is no controller or no resources
        // are at hand.
        const auto art = cascade ? cascade->GetCurrentEventResources() : nullptr;
        return art ? art->EventWindowIcon : nullptr;
    };

    // These hooks carry placements and reasons as int32_t, which keeps the ad enums out of the
    // windows. The numbers are the enums' own values, cast without a range check, so callers must
    // pass a value made from AdPlacementType.
    auto& rewarded = RewardedAds::Current();
    rewarded.canShowAd = [](int32_t placement, int32_t& reason, std::string& reasonName) {
        ::Dozered::Ads::AdSkippedReason why;
        // The reason variable needs no starting value, because CanShowAdOf assigns it before it
        // does anything else.
        const bool can = CanShowAdOf(static_cast<Manager::AdPlacementType>(placement), why);
        reason = static_cast<int32_t>(why);
        reasonName = std::string(::Dozered::Ads::AdSkippedReasonName(why));
        return can;
    };
    // Unlike the win window's multiplication hook, this one reports a failed start through its
    // return value; without an ad manager onComplete is not called, so callers have to handle
    // false themselves.
    rewarded.tryShowAd = [](int32_t placement, std::function<void(bool)> onComplete) {
        const auto ads = AdsManager();
        return ads && ads->TryShowAd(static_cast<Manager::AdPlacementType>(placement), std::move(onComplete));
    };
}

// The start-level window's win-streak block: its coin counter is the meta
// screen's, and its coins fly with the economy's collection animation.
void InstallWinStreakCoinViews() {
    using Economy::UI::Rewards::RewardsCollectionAnimator;
    auto& views = Kitchen::Windows::WinStreakCoinViews::Current();
    // Wires a coin counter and a flight animator onto objects the caller has already made. The
    // caller must keep the returned object, since start, stop and fly look for the animator on the
    // object they are handed.
    views.build = [](engine::GameObject& counterRoot, engine::GameObject& coin, engine::GameObject& number,
                     engine::GameObject& block, engine::GameObject& start) -> engine::GameObject* {
        auto& counter = counterRoot.AddComponent<Meta::Hud::CurrencyUI>();
        counter.Currency = Common::Enum::CurrencyType::Soft;
        // Goes with showCounter below, which calls ManualInit: the counter is set up when the
        // window asks for it and not on being built.
        counter.DisableBaseInit = true;
        counter.IgnoredByUIManager = true;
        counter.NeedToRedirectToShop = false;
        // The one accepted reward is currency of the Soft type, the same that Currency names
        // above. Change both together, or the counter would show one currency and receive another.
        counter.SupportedRewardTypes = {Economy::UI::Flying::RewardAcceptanceInfo{Core::Config::RewardItemType::Currency,
                                                                                  Common::Enum::CurrencyType::Soft}};
        // The flying coins head for the coin picture, not for the middle of the whole counter.
        counter.RewardTarget = coin.GetHandle();
        auto& count = number.AddComponent<Common::UI::AnimatedCounter>();
        // The number object must already hold a Text when build is called; the animated counter
        // writes into that one and makes none of its own.
        count.Text = number.GetComponent<engine::ui::Text>()->HandleAs<engine::ui::Text>();
        counter.CountView = count.HandleAs<Common::UI::AnimatedCounter>();

        auto& animator = RewardsCollectionAnimator::Build(block, "Win Streak Collection", 5, 90, 60);
        // Positions and scales are components on the animator's own object. The animator gets them
        // as handles to their base classes, so another implementation can be put in here without
        // touching it.
        auto& positions = animator.Object()->AddComponent<Economy::UI::Rewards::MetaRewardsStartingPositions>();
        positions.CoinRewardStartingPosition = start.GetHandle();
        auto& scales = animator.Object()->AddComponent<Economy::UI::Rewards::MetaRewardsStartingScale>();
        animator.StartingPositions = positions.HandleAs<Economy::UI::Rewards::BaseRewardsStartingPositions>();
        animator.StartingScales = scales.HandleAs<Economy::UI::Rewards::BaseRewardsStartingScales>();
        animator.ItemConsumedSound = std::make_shared<Common::SoundId>("Flying_Soft", "Common");
        return animator.Object();
    };
    views.start = [](engine::GameObject& flight) {
        if (auto* animator = flight.GetComponent<RewardsCollectionAnimator>()) animator->Init();
    };
    // The run is reset first and the views after it, so that the views are put back once the
    // animator's own state is cleared. An object without an animator is left alone.
    views.stop = [](engine::GameObject& flight) {
        if (auto* animator = flight.GetComponent<RewardsCollectionAnimator>()) {
            animator->Reset();
            animator->ResetAllViews();
        }
    };
    views.showCounter = [](engine::GameObject& counter) {
        if (auto* ui = counter.GetComponent<Meta::Hud::CurrencyUI>()) ui->ManualInit();
    };
    // As a coroutine it owns the coins and the token, which are passed by value, but it only
    // refers to flight, which must live until the animator has been found and started. A null
    // counter is allowed and gives the animation a null target.
    views.fly = [](engine::GameObject& flight, std::shared_ptr<Core::Config::RewardItemInfo> coins,
                   engine::CancellationToken token, engine::GameObject* counter) -> engine::Task<> {
        // No captures: the closure is not needed once the flight runs.
        auto* animator = flight.GetComponent<RewardsCollectionAnimator>();
        // With no animator the task completes at once, so an awaiting caller goes on instead of
        // hanging.
        if (!animator) co_return;
        auto* target = counter ? counter->GetComponent<Economy::UI::Flying::FlyingRewardTarget>() : nullptr;
        auto run = animator->RunCollectionAnimation(std::move(coins), std::move(token), target);
        co_await run;
    };
}

}  // namespace

// The installers write to separate tables and so do not depend on each other's order, but all of
// them must have run before a kitchen window or level calls its hooks.
void InstallKitchenHooks() {
    InstallLevelOutsideServices();
    InstallKitchenWindowHooks();
    InstallWinStreakCoinViews();
    InstallKitchenSceneHooks();
    // The levels' scenes go through the loading service.
    Core::Controller::LevelScenes::Current() = Core::Controller::LevelScenes::ThroughLoadingService();
}

}  // namespace Dozered::Game
