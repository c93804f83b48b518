/*
 * Decides which automatic popups are due and wraps each one in a request that opens it later.
 * GetRequests tests the conditions when it is asked and returns either an empty list or callables
 * that start a task. Requests that need a controller or manager look it up again through
 * GameState, because the state can change between asking and running. The caller's cancellation
 * token is copied into the requests, except for the login reminder. Asking has side effects in two
 * handlers: the rate dialog can log a skipped showing, and the sales handler resets two marks left
 * by the last level.
 */
#include "ui/popups/handlers/MetaPopupHandlers.h"

#include <memory>

#include "account/controller/CloudController.h"
#include "account/controller/PlayerInfoController.h"
#include "ui/windows/MetaWindowsHelper.h"
#include "ads/controller/AdvertisementController.h"
#include "analytics/client/GameAnalytics.h"
#include "auth/braincloud/BrainCloudAuthService.h"
#include "config/controller/DefsController.h"
#include "config/model/DefsConfig.h"
#include "config/model/WindowsConfig.h"
#include "core/common/InternetWatcher.h"
#include "core/controller/SessionController.h"
#include "core/controller/TimeController.h"
#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "engine/async/Waits.h"
#include "events/controller/CrossPromoController.h"
#include "progress/controller/ProgressController.h"
#include "meta/controller/RateDialogController.h"
#include "meta/manager/MetaManagers.h"
#include "shop/controller/PurchasesController.h"
#include "shop/manager/ShopManagers.h"
#include "ui/popups/handlers/PopupHandlerSupport.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/WindowController.h"

namespace Dozered::Manager::Common {

using ::Dozered::Analytics::CanShowRateWindowResult;
using Core::Config::RateDialogueTriggerType;
using Core::Config::SaleShowTrigger;
using Core::State::GameState;

namespace {

// Gives a request something to return when it finds at run time that there is nothing to open: a
// task that finishes without doing anything.
engine::Task<void> NoPopup() { co_return; }

// Shows the sale through the scene's purchase manager and waits until its window closed.
engine::Task<void> ShowSale(std::string name, engine::CancellationToken token) {
    // Without a purchase manager the task ends at once, so the popup run is not held up.
    auto purchases = GameState::TryGetManager<PurchaseManager>();
    if (!purchases) co_return;
    // The flag is shared with the close callback, which can still be called after this coroutine
    // was cancelled and its frame is gone.
    auto closed = std::make_shared<bool>(false);
    purchases->ShowSaleWindow(name, [closed] { *closed = true; });
    const auto isClosed = [closed] { return *closed; };
    // If the callback already ran inside ShowSaleWindow, the flag is set and there is nothing to
    // wait for.
    if (!*closed) co_await engine::WaitUntil(isClosed, token);
}

}  // namespace

// The type, token and setup are taken by value because the coroutine can outlive the caller's
// arguments while it is suspended.
engine::Task<void> ShowPopupWindow(std::string type, engine::CancellationToken token,
                                   std::function<void(Dozered::Common::UI::BaseWindow&)> setup) {
    auto shown = ::Dozered::Common::UI::CommonWindowsHelper::ShowWindowAsync(
        ::Dozered::Common::UI::WindowType{type},
        [setup = std::move(setup)](Dozered::Common::UI::BaseWindow& window) {
            // The default argument is an empty function, and calling an empty std::function
            // throws. Setup runs before Show, so the window is filled in by the time its
            // controller shows it.
            if (setup) setup(window);
            if (auto* controller = window.Controller()) controller->Show();
        },
        std::move(token));
    co_await shown;
}

// ---- rate dialog ---------------------------------------------------------------

bool RateDialogPopupHandler::IsReportedSkip(CanShowRateWindowResult answer) {
    // Just these two refusals are worth an analytics event. For any other answer this is false,
    // and IsShown then decides alone.
    return answer == CanShowRateWindowResult::SkipNoInternet ||
           answer == CanShowRateWindowResult::SkipNotFinishedLevelOnFirstTime;
}

// Not a pure query: for a reported skip, each call logs an event, so call it once per popup
// moment.
bool RateDialogPopupHandler::ShouldShow() const {
    auto* progress = GameState::TryGet<Core::Controller::ProgressController>();
    // A running prestige blocks the dialog, while an absent progress controller does not.
    if (progress && progress->IsPrestigeRunning()) return false;
    auto rate = GameState::TryGetManager<RateDialogManager>(false);
    if (!rate) return false;
    const auto answer = rate->CanShowRateDialog(RateDialogueTriggerType::MetaPopup, false);
    if (IsReportedSkip(answer)) {
        // Stays empty when there is no rate controller or no suitable trigger info; the event is
        // logged either way.
        std::optional<std::string> rateId;
        if (auto* rates = GameState::TryGet<Core::Controller::RateDialogController>())
            if (auto info = rates->GetSuitableTriggerInfo(RateDialogueTriggerType::MetaPopup)) rateId = info->Id;
        ::Dozered::Analytics::GameAnalytics::Instance().LogEvent(
            ::Dozered::Analytics::RateWindowSkippedEvent(answer, "MetaPopup", rateId));
        return false;
    }
    return IsShown(answer);
}

std::vector<PopupHandler::Request> RateDialogPopupHandler::GetRequests(const PopupsRequestArgs& args) {
    if (!ShouldShow()) return {};
    // ShouldShow is not asked again when the request runs. Drop turns the dialog's Task<bool> into
    // the Task<void> a request has to return.
    return {[token = args.Token]() -> engine::Task<void> {
        auto rate = GameState::TryGetManager<RateDialogManager>(false);
        if (!rate) return NoPopup();
        return popups::Drop(rate->TryShowRateDialogByTrigger(RateDialogueTriggerType::MetaPopup, token));
    }};
}

// ---- sales ---------------------------------------------------------------------

SaleShowTrigger SaleAutoOpenPopupHandler::ConvertToSaleTrigger(PopupTrigger trigger) {
    switch (trigger) {
        case PopupTrigger::LevelLost: return SaleShowTrigger::LevelLost;
        case PopupTrigger::LevelWon: return SaleShowTrigger::LevelWon;
        default: return SaleShowTrigger::Meta;
    }
}

// Resets the last level's finish reason and interstitial mark before looking for the purchases
// controller, so the reset happens even when no sale can be offered.
std::vector<PopupHandler::Request> SaleAutoOpenPopupHandler::GetRequests(const PopupsRequestArgs& args) {
    std::vector<Request> requests;
    auto* state = GameState::Instance();
    if (!state) return requests;
    // Asked once the scene opened: the last level's result and its interstitial have been used up.
    if (auto* progress = state->Get<Core::Controller::ProgressController>())
        progress->LastLevelFinishReason = ::Dozered::Common::LevelFinishReason::None;
    if (auto* ads = state->Get<Core::Controller::AdvertisementController>()) ads->ShownInterstitialAfterLevel = false;
    auto* purchases = state->Get<Core::Controller::PurchasesController>();
    if (!purchases) return requests;
    for (const std::string& name : purchases->GetAvailableToAutoOpenSales({ConvertToSaleTrigger(args.Trigger)})) {
        // A sale name without purchase info gets no request.
        if (!purchases->GetPurchaseInfo(name)) continue;
        // The name is copied, because the loop variable is a reference that is no longer valid
        // when the request runs.
        requests.push_back([name, token = args.Token]() -> engine::Task<void> {
            // The sale needs time left or has to be a one-time offer. One with zero time left that
            // is not a one-time offer ends as NoPopup.
            auto* running = GameState::Instance();
            auto* sales = running ? running->Get<Core::Controller::PurchasesController>() : nullptr;
            // The sale may have run out between asking and running.
            if (!sales || !(sales->GetLeftSaleTime(name) > QF::Utils::TimeSpan::zero() || sales->IsOneTimeOffer(name)))
                return NoPopup();
            return ShowSale(name, token);
        });
    }
    return requests;
}

// ---- cross promotion -------------------------------------------------------------

bool CrossPromoPopupHandler::IsDue(const Core::Config::ExternalPromoInfo& promo, const std::string& lastPromoId,
                                   PopupClock::time_point lastShown, PopupClock::time_point now,
                                   int32_t completedLevels) {
    // The level condition must hold in both cases, for a new promo and for a reopening. With
    // MinLevel 5 the player needs at least 6 completed levels. Both sides are widened to 64 bits,
    // so adding 1 to the largest MinLevel cannot overflow.
    const bool isNew = lastPromoId != promo.PromoId;
    const auto loop = popups::ToDuration(promo.CrossPromoWindowAutoOpenLoop);
    // A promo never shown has its last showing at the clock's minimum: the time
    // since then is past the range, and so past any loop.
    PopupClock::rep since = 0;
    // The builtin returns true when the difference does not fit, instead of overflowing. In that
    // case the plain comparison lastShown < now tells a showing far in the past from one far in
    // the future.
    const bool beyondRange = __builtin_sub_overflow(now.time_since_epoch().count(), lastShown.time_since_epoch().count(), &since);
    // A loop of zero or less turns reopening off, leaving one showing per promo id. The comparison
    // is strict: with a loop of 24 hours, a promo shown exactly 24 hours ago is not due yet.
    const bool reopeningDue =
        loop > PopupClock::duration::zero() && (beyondRange ? lastShown < now : PopupClock::duration(since) > loop);
    return static_cast<int64_t>(completedLevels) >= static_cast<int64_t>(promo.MinLevel) + 1 && (isNew || reopeningDue);
}

// Collects the stored and current values and leaves the decision to IsDue, which reads no global
// state and can be called with chosen values.
bool CrossPromoPopupHandler::ShouldShow() const {
    auto* promos = GameState::TryGet<Core::Controller::CrossPromoController>();
    if (!promos || !promos->HasActivePromo()) return false;
    const auto promo = promos->GetCurrentPromoConfig();
    if (!promo) return false;
    return IsDue(*promo, promos->LastPromoId(), promos->LastShownDate(), popups::Now(), popups::CompletedLevels());
}

std::vector<PopupHandler::Request> CrossPromoPopupHandler::GetRequests(const PopupsRequestArgs& args) {
    if (!ShouldShow()) return {};
    // Captures the whole argument struct by value, since the request runs after GetRequests has
    // returned.
    return {[args]() -> engine::Task<void> {
        // Recorded before the window shows, so a scene change during it does not show it again.
        if (auto* promos = GameState::TryGet<Core::Controller::CrossPromoController>()) promos->SetAutoOpenedInfo();
        return ShowPopupWindow(MetaPopupWindows::CrossPromoWindow, args.Token,
                               [](Dozered::Common::UI::BaseWindow& window) {
                                   // A window that does not implement the interface still opens,
                                   // just without this setup.
                                   if (auto* promo = dynamic_cast<ICrossPromoWindow*>(&window)) promo->Setup("auto");
                               });
    }};
}

// ---- login reminder -------------------------------------------------------------

std::shared_ptr<Core::Config::BrainCloudLoginInfo> LoginReminderPopupHandler::Config() const {
    // A source given to the constructor takes precedence and is asked on each call. Otherwise the
    // settings come from the definitions, or are null while there is no game state.
    if (_config) return _config();
    auto* state = GameState::Instance();
    return state ? state->Require<Core::Controller::DefsController>().BrainCloudLoginInfo() : nullptr;
}

bool LoginReminderPopupHandler::ShouldShow() const {
    auto* cloud = GameState::TryGet<Core::Controller::CloudController>();
    if (!cloud || !cloud->IsAnyAuthenticatedLoginEnabled()) return false;
    using QF::Auth::BrainCloud::BrainCloudAuthService;
    // Both conditions are needed to suppress the reminder: a player who is authenticated but has
    // no cached login types is still reminded.
    if (BrainCloudAuthService::IsAuthenticated() && !BrainCloudAuthService::CachedAuthTypes().empty()) return false;
    const auto config = Config();
    if (!config) return false;
    auto* progress = GameState::TryGet<Core::Controller::ProgressController>();
    // Normal and prestige levels count together: 12 finished levels plus 5 prestige levels reach a
    // start level of 17. The cast makes the addition 64-bit. Without a progress controller the
    // count is 0.
    const int64_t finished = progress ? static_cast<int64_t>(progress->FinishedLevelsCount()) +
                                            progress->FinishedPrestigeLevelsCount()
                                      : 0;
    if (finished < config->RegularReminderStartLevel) return false;
    // Inclusive, so the reminder is due again at the very moment the timeout ends.
    return popups::Now() >= cloud->RegularReminderTimeoutEnd();
}

std::vector<PopupHandler::Request> LoginReminderPopupHandler::GetRequests(const PopupsRequestArgs&) {
    if (!ShouldShow()) return {};
    const auto config = Config();
    // Only the duration is captured, so the request does not hold on to the config.
    const auto timeout = popups::ToDuration(config->RegularReminderTimeout);
    return {[timeout]() -> engine::Task<void> {
        // The next wait starts when the request runs, not when it was asked for, and is set before
        // the window opens. With a timeout of 24 hours, a request run at 10:00 blocks the reminder
        // until 10:00 the next day.
        if (auto* cloud = GameState::TryGet<Core::Controller::CloudController>())
            cloud->SetRegularReminderTimeoutEnd(popups::Now() + timeout);
        // Not tied to the run: a scene change does not end the reminder's wait early.
        return popups::Drop(::Dozered::Common::UI::CommonWindowsHelper::TryShowLoginWindow(
            ::Dozered::Common::UI::LoginWindowMode::Reminder));
    }};
}

// ---- user name --------------------------------------------------------------------

std::shared_ptr<Core::Config::UserNamePopupInfo> UserNamePopupHandler::Config() const {
    // Follows the same order as the login reminder: the given source first, then the definitions,
    // then null without a game state.
    if (_config) return _config();
    auto* state = GameState::Instance();
    return state ? state->Require<Core::Controller::DefsController>().UserNamePopupInfo() : nullptr;
}

bool UserNamePopupHandler::ShouldShow() const {
    auto* player = GameState::TryGet<Core::Controller::PlayerInfoController>();
    // The internet check applies even when there is no player controller; only the shown mark is
    // skipped then.
    if ((player && player->WasNamePopupShown()) || !::Dozered::Common::InternetWatcher::IsInternetAvailable())
        return false;
    // Both limits below are inclusive. With a timeout of two days and a start level of 10, a
    // player who installed exactly two days ago and completed 10 levels gets the popup.
    const auto config = Config();
    auto* session = GameState::TryGet<Core::Controller::SessionController>();
    if (!config || !session) return false;
    // Compared this way round: the install date of a state never loaded is the smallest time point.
    return session->InstallDate() <= popups::Now() - popups::ToDuration(config->Timeout) &&
           popups::CompletedLevels() >= config->StartLevel;
}

std::vector<PopupHandler::Request> UserNamePopupHandler::GetRequests(const PopupsRequestArgs& args) {
    if (!ShouldShow()) return {};
    // The helper's task is returned directly, so the request lasts as long as that task.
    return {[token = args.Token]() { return ::Dozered::Meta::MetaWindowsHelper::ShowUserNamePopupWindow(token); }};
}

// ---- offerwall -------------------------------------------------------------------

std::vector<PopupHandler::Request> OfferwallRewardPopupHandler::GetRequests(const PopupsRequestArgs& args) {
    auto* rewards = GameState::TryGet<Core::Controller::RewardsController>();
    // Pending rewards are checked here only; the request opens the reward window without looking
    // at them again.
    if (!rewards || !rewards->HasPendingRewards(Core::Rewards::RewardsTrack::Offerwall)) return {};
    return {[token = args.Token]() {
        return ::Dozered::Common::UI::CommonWindowsHelper::TryShowCommonRewardWindow(
            token, {}, Core::Rewards::RewardsTrack::Offerwall, std::nullopt);
    }};
}

// Builds new handler objects on each call. The login reminder and user name handlers get no config
// source here, so they read the definitions.
PopupHandlerList CreateMetaPopupHandlers() {
    return {std::make_shared<RateDialogPopupHandler>(),
            std::make_shared<SaleAutoOpenPopupHandler>(),
            std::make_shared<CrossPromoPopupHandler>(),
            std::make_shared<LoginReminderPopupHandler>(),
            std::make_shared<TournamentPopupHandler>(),
            std::make_shared<ArcheologyEventEndTimePopupHandler>(),
            std::make_shared<ArcheologyEventEndVictoryPopupHandler>(),
            std::make_shared<ArcheologyEventEndWarningPopupHandler>(),
            std::make_shared<ArcheologyEventStartPopupHandler>(),
            std::make_shared<UserNamePopupHandler>(),
            std::make_shared<PrestigeLeaderboardStartPopupHandler>(),
            std::make_shared<PrestigeLeaderboardEndPopupHandler>(),
            std::make_shared<OfferwallRewardPopupHandler>(),
            std::make_shared<CakeSeriesPopupHandler>()};
}

}  // namespace Dozered::Manager::Common
