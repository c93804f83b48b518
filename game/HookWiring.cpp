/*
 * Connects hook structs and static setters of the lower layers to the running game's controllers,
 * so those layers can ask questions and trigger actions without knowing the controllers.
 * InstallFeatureHooks is the entry point and runs one installer per area, such as version check,
 * save analytics, settings, sales, rewards and the meta screen. The controller-backed hooks look
 * their controller up through GameState::TryGet at the moment of the call and keep no pointer, so
 * installing needs no controller to exist yet. When the lookup finds nothing, a query gives a
 * neutral answer (false, zero, an empty string or null) and an action does nothing. New hooks
 * should keep that pattern.
 */
#include "game/HookWiring.h"

#include <functional>
#include <string>

#include "account/support/SystemBrowser.h"
#include "ads/adsystem/IAdSystem.h"
#include "ads/controller/AdvertisementController.h"
#include "analytics/client/AnalyticsHelper.h"
#include "analytics/client/GameAnalytics.h"
#include "config/access/VevovivOrididOdariv.h"
#include "config/controller/DefsController.h"
#include "config/model/VersionConfig.h"
#include "core/context/HearthmereContext.h"
#include "core/controller/VersionController.h"
#include "core/state/GameStateSerializer.h"
#include "economy/ui/dialogs/NoticeDialogTypes.h"
#include "economy/boosters/BoosterTypeExtensions.h"
#include "economy/controller/BoostersController.h"
#include "engine/async/MainThreadDispatcher.h"
#include "account/windows/SettingsWindows.h"
#include "analytics/game/notifications/NotificationFlow.h"
#include "analytics/game/notifications/NotificationsController.h"
#include "core/state/GameState.h"
#include "economy/ui/dialogs/NoticeDialogServices.h"
#include "economy/ui/rewards/RewardsCollectionAnimator.h"
#include "economy/ui/rewards/RewardsEventsPort.h"
#include "engine/async/Task.h"
#include "events/archeology/controller/ArcheologyEventController.h"
#include "events/archeology/core/ArcheologySystem.h"
#include "events/controller/CakeSeriesController.h"
#include "events/controller/CascadeEventController.h"
#include "events/controller/CrossPromoController.h"
#include "events/controller/PrestigeLeaderboardController.h"
#include "events/controller/TournamentController.h"
#include "events/ui/CrossPromoViews.h"
#include "game/kitchen/KitchenHooks.h"
#include "game/windows/OfferwallWiring.h"
#include "game/kitchen/AdPlacementCalls.h"
#include "game/starter/StartStarter.h"
#include "meta/hud/CakeSeriesButton.h"
#include "meta/manager/MetaManagers.h"
#include "platform/gameservices/SimulatedGameServices.h"
#include "shop/controller/PurchasesController.h"
#include "shop/offers/SalesExternalInfoProvider.h"
#include "shop/ui/ShopWindowLook.h"
#include "shop/ui/views/BoosterLayouts.h"
#include "shop/yookassa/PaymentPage.h"
#include "meta/scene/MetaRewardsFlowHook.h"
#include "meta/ui/upgrades/UpgradeViews.h"
#include "platform/support/HelpshiftSdk.h"
#include "progress/controller/LevelProcessor.h"
#include "progress/controller/ProgressController.h"
#include "progress/controller/WinStreakBalanceController.h"
#include "ui/windows/CommonWindowsHelper.h"

namespace Dozered::Game {
namespace {

using Core::State::GameState;

// The notice dialogs' buttons: the notifications' permission and settings; the
// quit is the engine's, handed over with the starters.
void InstallNoticeDialogServices() {
    // Current() is taken by reference, so the assignments below fill the shared struct itself; a
    // copy here would leave the dialogs with unset hooks.
    auto& services = Economy::Dialogs::NoticeDialogServices::Current();
    // The update window's store link opens as every other link of the game does.
    services.OpenUrl = [](const std::string& url) { Account::OpenInBrowser(url); };
    services.ResetPushNotificationsRequestLastShownTime = [] {
        if (auto* notifications = GameState::TryGet<Core::Controller::State::NotificationsController>())
            notifications->ResetPushNotificationsRequestLastShownTime();
    };
    // The settings window's setNotificationsState ends in the same controller call, so a change
    // made from a notice dialog and one made from the settings act on the same state.
    services.SetNotificationsState = [](bool enabled) {
        if (auto* notifications = GameState::TryGet<Core::Controller::State::NotificationsController>())
            notifications->SetNotificationsState(enabled);
    };
    services.RegisterPushNotificationRequest = [] {
        if (auto* notifications = GameState::TryGet<Core::Controller::State::NotificationsController>())
            notifications->RegisterPushNotificationRequest();
    };
    services.ReportToAnalytics = [] {
        if (auto* notifications = GameState::TryGet<Core::Controller::State::NotificationsController>()) notifications->ReportToAnalytics();
    };
    // With no notifications controller the answer is false, so a caller is told not to show the
    // request instead of showing one that nothing could register.
    services.CanShowCustomPushNotificationsRequest = [] {
        auto* notifications = GameState::TryGet<Core::Controller::State::NotificationsController>();
        return notifications && notifications->CanShowCustomPushNotificationsRequest(false);
    };
}

// What the rewards flow asks of the live events besides what it shows.
void InstallRewardsEventsHooks() {
    auto& events = Economy::UI::Rewards::RewardsEventsPort::Current();
    events.isCascadeEventActive = [] {
        auto* cascade = GameState::TryGet<Core::Controller::CascadeEventController>();
        return cascade && cascade->IsEventActive();
    };
    // The cakeSeriesBonus flag is passed through unchanged, here and in the tournament's
    // counterpart, so the caller asks both events about the same progress step.
    events.cascadeWillGiveRewardsOnProgressAdvance = [](bool cakeSeriesBonus) {
        auto* cascade = GameState::TryGet<Core::Controller::CascadeEventController>();
        return cascade && cascade->WillGiveRewardsOnProgressAdvance(cakeSeriesBonus);
    };
    events.processCascadePendingEventItems = [] {
        if (auto* cascade = GameState::TryGet<Core::Controller::CascadeEventController>()) cascade->ProcessPendingEventItems();
    };
    events.processCakeSeriesEventItems = [] {
        if (auto* cake = GameState::TryGet<Core::Controller::CakeSeriesController>()) cake->ProcessEventItems();
    };
    events.tournamentWillGiveRewardsOnProgressAdvance = [](bool cakeSeriesBonus) {
        auto* tournament = GameState::TryGet<Core::Controller::TournamentController>();
        return tournament && tournament->WillGiveRewardsOnProgressAdvance(cakeSeriesBonus);
    };
    // The archeology event's free start pickaxes, once its start was shown.
    const auto dig = []() -> QF::Archeology::Core::ArcheologyActiveEventManager* {
        // Yields the archeology event manager only while an event is active, so the three hooks
        // below need a single null check. The pointer is the address of an object reached through
        // the controller, hence it is fetched anew on each call and not stored. The hooks capture
        // dig by value because it is a local: a reference to it would dangle once this installer
        // returns.
        auto* archeology = GameState::TryGet<Core::Controller::ArcheologyEventController>();
        auto* active = archeology ? &archeology->ArcheologyActiveEventManager() : nullptr;
        return active && active->HasActiveEvent() ? active : nullptr;
    };
    // True only while the event has visibly started, is not concluded and has not yet given its
    // pickaxes. For example, a started, unconcluded event with the award still open gives true,
    // while the same event before its visible start gives false.
    events.archeologyNeedsInitialPickaxes = [dig] {
        auto* active = dig();
        return active && active->IsActiveEventVisiblyStarted() && !active->IsActiveEventConcluded() &&
               !active->IsInitialPickaxesAwarded();
    };
    // Zero stands for no active event; the caller gets no separate signal for that case.
    events.archeologyInitialPickaxeCount = [dig] {
        auto* active = dig();
        return active ? active->ActiveEventInitialPickaxeCount() : 0;
    };
    // Records the award that archeologyNeedsInitialPickaxes checks, so it belongs after the
    // pickaxes were granted; if it is left out, the same event can ask for them again. Without an
    // active event nothing is recorded.
    events.setArcheologyInitialPickaxesAwarded = [dig] {
        if (auto* active = dig()) active->SetIsInitialPickaxesAwarded(true);
    };
    // This hook is a coroutine. The sprite and the token are held by value, but target and info
    // are references, so the caller must keep both alive until the task completes. The lambda
    // captures nothing, which matters because captures would live in the lambda object and not in
    // the coroutine's own frame.
    events.playCakeSeriesItemsReceiveAnimation =
        [](Common::SpriteRef sprite, Economy::UI::Flying::FlyingRewardTarget& target, const Core::Config::RewardItemInfo& info,
           engine::CancellationToken token) -> engine::Task<void> {
        // The meta screen's cake series shows the doubling, with the meta screen's flying icons.
        auto* button = Meta::Hud::CakeSeriesButton::Find();
        // Without a cake series button, or with one that has no rewards animator, the task
        // completes at once and the rewards flow continues without the doubling.
        auto* doubling = button ? button->CakeSeriesRewardsAnimator.Get() : nullptr;
        if (!doubling) co_return;
        // The collection animator is filled in on first need and kept for later calls. If the meta
        // flow has none at this moment, the field stays empty, the animation is still started, and
        // the next call tries again.
        if (!doubling->RewardsCollectionAnimator) {
            if (auto* animator = Meta::MetaRewardsFlowHook::Animator())
                doubling->RewardsCollectionAnimator = animator->HandleAs<Economy::UI::Rewards::RewardsCollectionAnimator>();
        }
        auto show = doubling->PlayItemsReceiveAnimation(std::move(sprite),
                                                        target.HandleAs<Economy::UI::Flying::FlyingRewardTarget>(), info, token);
        // Awaiting here makes the hook's task last as long as the animation, so a caller that
        // awaits the hook continues only after the doubling has played.
        co_await show;
    };
}

// The meta screen: the upgrade ad, the offerwall and the open flow's steps.
void InstallMetaHooks() {
    auto& upgradeAds = Meta::UI::UpgradeAdButton::Ads::Current();
    upgradeAds.CanShow = [] {
        // The ads manager is looked up on each query, and a missing one counts as no ad to show.
        const auto ads = AdsManager();
        return ads && ads->CanShowAd(Manager::AdPlacementType::Upgrade);
    };
    // The callback is moved on to ShowRewardedAd and is not called here, so the outcome reaches
    // the button only through that function.
    upgradeAds.Show = [](std::function<void(bool)> onEnded) {
        ShowRewardedAd(Manager::AdPlacementType::Upgrade, std::move(onEnded));
    };

    InstallOfferwall();
}

// The meta screen's open flow: how the player left the last level (which picks
// the popups' trigger), the notification permission step, the win streak's
// reset, the offerwall's conversion, the live events' art and leaderboard.
void InstallStartServices() {
    using Dozered::Common::LevelFinishReason;
    auto& start = Core::Starter::StartStarter::Services();
    // Reads the same field that setLastLevelFinishReason writes, so a reason set through that hook
    // is what the next read returns. None is the answer when there is no progress controller.
    start.lastLevelFinishReason = [] {
        auto* progress = GameState::TryGet<Core::Controller::ProgressController>();
        return progress ? progress->LastLevelFinishReason : LevelFinishReason::None;
    };
    start.setLastLevelFinishReason = [](LevelFinishReason reason) {
        if (auto* progress = GameState::TryGet<Core::Controller::ProgressController>()) progress->LastLevelFinishReason = reason;
    };
    // Both controllers are required, because the decision weighs the notification state together
    // with the number of finished levels; if either is missing, the step is skipped.
    start.needToShowNotificationPermissionRequest = [] {
        auto* notifications = GameState::TryGet<Core::Controller::State::NotificationsController>();
        auto* progress = GameState::TryGet<Core::Controller::ProgressController>();
        return notifications && progress &&
               Notifications::NotificationFlow::NeedToShowNotificationPermissionRequest(*notifications,
                                                                                      progress->FinishedLevelsCount());
    };
    // False covers both a missing controller and a false result from the request itself, so the
    // caller cannot tell the two apart.
    start.requestNotificationPermission = [] {
        auto* notifications = GameState::TryGet<Core::Controller::State::NotificationsController>();
        return notifications && Notifications::NotificationFlow::RequestNotificationPermission(*notifications);
    };
    start.checkAndResetStreakCounter = [] {
        if (auto* streak = GameState::TryGet<Core::Controller::WinStreakBalanceController>()) streak->CheckAndResetStreakCounter();
    };
    // The running events' art containers, taken once more for the meta screen's views.
    start.refreshEventResources = [] {
        // The two events are handled independently: a missing cascade controller does not keep the
        // tournament from refreshing. The return values are not used.
        if (auto* cascade = GameState::TryGet<Core::Controller::CascadeEventController>()) cascade->GetCurrentEventResources();
        if (auto* tournament = GameState::TryGet<Core::Controller::TournamentController>())
            tournament->GetCurrentEventResources();
    };
    start.tryStartLeaderboardEvent = [] {
        if (auto* leaderboard = GameState::TryGet<Core::Controller::Progress::PrestigeLeaderboardController>())
            leaderboard->TryStartNewEvent();
    };
    start.receiveOfferwallRewards = ReceiveOfferwallRewards;
    start.tryStartCrossPromo = [] {
        if (auto* promos = GameState::TryGet<Core::Controller::CrossPromoController>()) promos->TryStartPromo();
    };
}

// The settings window: the notifications' switch and the rate dialog; and the
// support stand-in's screens.
void InstallSettingsHooks() {
    auto& settings = Common::UI::CommonWindows::SettingsWindowServices::Current();
    settings.isNotificationsLocallyEnabled = [] {
        auto* notifications = GameState::TryGet<Core::Controller::State::NotificationsController>();
        return notifications && notifications->IsNotificationsLocallyEnabled();
    };
    settings.setNotificationsState = [](bool state) {
        if (auto* notifications = GameState::TryGet<Core::Controller::State::NotificationsController>())
            notifications->SetNotificationsState(state);
    };
    settings.showRateDialogFromSettings = [] {
        // The rate dialog belongs to a manager and not to a controller, hence the different
        // lookup; without the manager the press has no effect.
        if (auto rate = GameState::TryGetManager<Manager::RateDialogManager>(false)) rate->ShowRateDialogFromSettings();
    };
    // The simulated game service shows its achievements view as a window of the game.
    platform::gameservices::SimulatedGameServices::Instance().SetAchievementsPresenter(
        [] { Common::UI::CommonWindowsHelper::ShowAchievementsWindow(); });
    // Only the simulated support SDK takes a presenter; for another implementation the cast gives
    // null and the step is skipped. Unlike the controller lookups this runs once, during
    // installation, so it applies to the SDK instance present at that time.
    if (auto sdk = std::dynamic_pointer_cast<platform::support::SimulatedHelpshiftSdk>(platform::support::HelpshiftSdk::Instance()))
        sdk->SetPresenter([](platform::support::SupportScreen screen, const nlohmann::json&, std::function<void()> start) {
            // The screen is reduced to one flag: true for Conversation, false for any other
            // screen. The JSON argument is ignored, and start is handed over to the window.
            Common::UI::CommonWindowsHelper::ShowSupportWindow(screen == platform::support::SupportScreen::Conversation,
                                                               std::move(start));
        });
}

// A failed save is reported to analytics. A save written on a worker thread
// (the pending save before a scene change) reports from the main thread.
void InstallSaveAnalytics() {
    Core::State::GameStateSerializer::SetAnalyticsSink(
        [](const std::string& name, const Core::State::GameStateSerializer::AnalyticsProperties& properties) {
            // The properties are copied into an owned map because the sink receives references,
            // while the logging may run after the sink has returned.
            QF::Analytics::AnalyticsProperties values;
            for (const auto& [key, value] : properties) values[key] = value;
            // Name and values are captured by value for the same reason: a posted call must not
            // depend on the saving thread's data.
            auto log = [name, values = std::move(values)] { Analytics::GameAnalytics::Instance().LogEvent(name, values); };
            // On the main thread the event is logged before the sink returns. From a worker it is
            // only queued, so the save goes on without waiting and the event appears later.
            if (engine::MainThreadDispatcher::OnMainThread()) log();
            else engine::MainThreadDispatcher::Instance().Post(std::move(log));
        });
}

// What the level events read of the game: a booster's price and category, and
// the starts of a level.
void InstallAnalyticsSources() {
    // The three sources are matched by position: price, try count, category name. The first and
    // the last take the same booster type argument, so keep the order when editing.
    Analytics::AnalyticsHelper::SetSources({
        [](Common::Enum::BoosterType type) {
            auto* boosters = GameState::TryGet<Core::Controller::BoostersController>();
            return boosters ? boosters->GetSingleBoosterPrice(type) : 0;
        },
        [](const Common::LevelId& level) {
            // Zero is also what a missing progress controller gives, so the analytics cannot
            // distinguish that from a level with no counted tries.
            auto* progress = GameState::TryGet<Core::Controller::ProgressController>();
            return progress ? progress->GetLevelTryCount(level) : 0;
        },
        [](Common::Enum::BoosterType type) {
            return std::string(Common::Enum::BoosterTypeExtensions::GetBoosterCategoryName(type));
        },
    });
}

// The client-update check: the newest version configuration, the store page
// and the update window.
void InstallVersionServices() {
    using Core::Controller::VersionController;
    // Unlike the structs filled in place elsewhere, this one is built locally and takes effect
    // only through SetServices at the end. A service assigned after that call would change just
    // the moved-from local.
    VersionController::Services services;
    services.LatestConfig = []() -> std::shared_ptr<const VersionController::VersionConfig> {
        auto* configs = Core::Configs::VevovivOrididOdariv::Current();
        // Two different types are named VersionConfig here: the configuration's own, read from the
        // newest config, and the controller's, which is returned. With no config source or no such
        // config the result is null.
        const auto latest = configs ? configs->GetLatest<Core::Config::VersionConfig>() : nullptr;
        if (!latest) return nullptr;
        // A fresh object is built on each call, so the caller holds its own copy of the values and
        // not a view into the configuration.
        auto config = std::make_shared<VersionController::VersionConfig>();
        config->Version = Core::Config::VersionConfig::VersionText(latest.get());
        if (latest->Info)
            config->Info = VersionController::VersionConfig::VersionConfigInfo{
                // The initialisers are positional and must follow the field order of
                // VersionConfigInfo. When the configuration has no Info block, this step is
                // skipped and config->Info keeps its default.
                latest->Info->Deprecated, latest->Info->IsUpdateRecommended, latest->Info->IsSoftUpdateAvailable};
        return config;
    };
    services.AppStoreLink = [] {
        auto* defs = GameState::TryGet<Core::Controller::DefsController>();
        // An empty string means that no link could be obtained, since the definitions controller
        // is missing.
        return defs ? defs->GetAppStoreLink(false) : std::string();
    };
    services.OpenForceUpdateWindow = [](const std::string& storeLink, Common::ForceUpdateReason reason,
                                        VersionController::CloseCallback onClose) {
        Economy::Dialogs::NoticeDialogTypes::ShowForceUpdateWindow(storeLink, reason, std::move(onClose));
    };
    VersionController::SetServices(std::move(services));
}

// The sale rules read the rewarded-video counters, the endless no-ads period
// and the player's eCPM of the running game's ad controller.
void InstallSalesAdvertising() {
    using Core::Controller::AdvertisementController;
    using Common::Enum::AdType;
    using Ads = Core::Controller::Sales::SalesAdvertising;
    // These hooks only read from the advertisement controller, so a sale rule sees the values as
    // they are when it asks.
    auto& ads = Ads::Current();
    ads.RewardVideoWatchCount = [] {
        const auto* controller = GameState::TryGet<AdvertisementController>();
        return controller ? controller->GetAdWatchCount(AdType::RewardedVideo) : 0;
    };
    ads.LevelsSinceLastRewardVideo = [] {
        const auto* controller = GameState::TryGet<AdvertisementController>();
        return controller ? controller->LevelsSinceLastRewardVideo() : 0;
    };
    ads.LastRewardVideoWatchTime = [] {
        const auto* controller = GameState::TryGet<AdvertisementController>();
        // The earliest representable time stands for a missing controller, so in a comparison it
        // sorts before any real watch time.
        return controller ? controller->GetLastWatchTime(AdType::RewardedVideo) : Ads::DateTime::min();
    };
    ads.IsEndlessNoAdsActive = [] {
        const auto* controller = GameState::TryGet<AdvertisementController>();
        return controller && controller->IsEndlessNoAdsActive();
    };
    ads.PlayerEcpm = [] {
        const auto* controller = GameState::TryGet<AdvertisementController>();
        // The value is narrowed to float because the hook returns one; a missing controller reads
        // as an eCPM of zero.
        return controller ? static_cast<float>(controller->PlayerEcpm()) : 0.0f;
    };
}

}  // namespace

// Adapts the shop's reward view to the layout type the cross-promo window expects, which keeps
// that window free of a direct tie to the shop's look. The signature must match what
// SetRewardLayoutMaker takes, since the function is passed by address.
Events::UI::CrossPromoRewardLayout MakeCrossPromoRewardLayout(engine::GameObject& parent, const std::string& name, engine::Vector2 min,
                                                              engine::Vector2 max, bool small) {
    return Events::UI::CrossPromoRewardLayout::Of(Shop::UI::ShopWindowLook::CrossPromoRewards(parent, name, min, max, small));
}

// Call this before the features that use the hooks run, since a hook is empty until its installer
// has assigned it. A new area gets its own installer above and a call here.
void InstallFeatureHooks() {
    InstallVersionServices();
    InstallSaveAnalytics();
    InstallAnalyticsSources();
    InstallSettingsHooks();
    // A rouble payment's page opens in the browser, as every link of the game does.
    Shop::YooMoney::PaymentPage::SetOpener([](const std::string& url) { Account::OpenInBrowser(url); });
    // The ad system hears of each verified real-money purchase.
    Core::Controller::PurchasesController::SetVerifiedPurchaseListener([](double price) {
        // The context and the ad system are both resolved when a purchase is verified. If either
        // is missing at that time the price is dropped, not kept for a later report.
        if (auto* context = Context::HearthmereContext::TryInstance())
            if (const auto adSystem = context->Get<Ads::IAdSystem>()) adSystem->RegisterIAP(price);
    });
    InstallSalesAdvertising();
    // The promo window shows its rewards on the offers' reward view.
    Events::UI::CrossPromoWindow::SetRewardLayoutMaker(&MakeCrossPromoRewardLayout);
    InstallNoticeDialogServices();
    InstallRewardsEventsHooks();
    InstallMetaHooks();
    InstallStartServices();
    // The end of a level, the kitchen's windows, the win streak's coin views,
    // the kitchen scene's machines, trash can and seats, and the levels' scenes.
    InstallKitchenHooks();
}

}  // namespace Dozered::Game
