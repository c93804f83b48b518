/*
 * Ties local notifications to the game's life cycle and keeps the player's setting and the record
 * of permission requests. The constructor builds the platform, the trigger provider and the
 * scheduler; PostLoad fills the trigger cache and the planners. A focus change cancels the current
 * set, and losing focus then plans a new one, through the enabled checks, with the planners and
 * the gameplay watcher. The request methods share the local state: they write the count, time and
 * shown flag that the rules for showing a request read back.
 */
#include "analytics/game/notifications/NotificationsController.h"

#include <random>

#include "analytics/client/AnalyticsEvents.h"
#include "analytics/client/GameAnalytics.h"
#include "analytics/game/notifications/NotificationFlow.h"
#include "config/controller/DefsController.h"
#include "config/model/FeaturesConfig.h"
#include "core/controller/SessionController.h"
#include "core/controller/StateJson.h"
#include "core/controller/TimeController.h"
#include "core/state/GameState.h"
#include "events/controller/CascadeEventController.h"
#include "events/controller/TournamentController.h"
#include "events/staged/CascadeEventActiveEventManager.h"
#include "foundation/engine/SafeCallWrapper.h"
#include "progress/controller/ProgressController.h"
#include "util/controller/LocaleController.h"

namespace Dozered::Core::Controller::State {

namespace N = ::Dozered::Notifications;

namespace {

// Built on first use and returned by reference, so the test setter assigns to the same object that
// is read later. It starts empty, which selects the Android controller.
NotificationsController::PlatformFactory& PlatformFactoryOverride() {
    static NotificationsController::PlatformFactory factory;
    return factory;
}

NotificationsController::ScheduleFactory& ScheduleFactoryOverride() {
    static NotificationsController::ScheduleFactory factory;
    return factory;
}

// The staged events (cascade, combo tournament) configured for this player, and the running one's end.
template <class Host, auto EventsForTimeRange>
class StagedEventSchedule final : public N::ITimedEventSchedule {
public:
    explicit StagedEventSchedule(const Host* host) : _host(host) {}
    std::vector<N::TimedEvent> GetEventsForTimeRange(N::DateTime nowUtc, N::DateTime cutoffUtc) const override {
        std::vector<N::TimedEvent> events;
        // The event controller may be absent; the methods of this class then answer as if nothing
        // were configured or running.
        if (!_host) return events;
        for (const auto* info : (_host->*EventsForTimeRange)(nowUtc, cutoffUtc))
            if (info) events.push_back({info->StartTime, info->EndTime});
        return events;
    }
    bool IsEventActive() const override { return _host && _host->IsEventActive(); }
    std::optional<N::DateTime> ActiveEventEnd() const override {
        const auto* manager = _host ? _host->ActiveEventManager() : nullptr;
        const auto* info = manager ? manager->ActiveEventInfo() : nullptr;
        if (!info) return std::nullopt;
        return info->EndTime;
    }

private:
    const Host* _host;
};
using CascadeSchedule = StagedEventSchedule<CascadeEventController, &CascadeEventController::GetEventsForTimeRange>;
using TournamentSchedule =
    StagedEventSchedule<TournamentController, &TournamentController::GetValidTournamentsForTimeRange>;

class NoEventSchedule final : public N::ITimedEventSchedule {
public:
    std::vector<N::TimedEvent> GetEventsForTimeRange(N::DateTime, N::DateTime) const override { return {}; }
    bool IsEventActive() const override { return false; }
    std::optional<N::DateTime> ActiveEventEnd() const override { return std::nullopt; }
};

// The count must be at least one, since count - 1 would wrap around at zero; MakeNotification
// returns before picking when it has no candidates. The generator is seeded once, on the first
// call.
size_t PickUniformly(size_t count) {
    static std::mt19937 random{std::random_device{}()};
    return std::uniform_int_distribution<size_t>(0, count - 1)(random);
}

}  // namespace

void to_json(nlohmann::ordered_json& json, const NotificationsControllerState& state) {
    // The cast selects the base class's overload; without it this function would call itself
    // without end.
    to_json(json, static_cast<const BaseState&>(state));
    json["NotificationsEnabled"] = state.NotificationsEnabled;
    json["IsSystemPushRequestWindowShown"] = state.IsSystemPushRequestWindowShown;
    json["PushNotificationsRequestLastShownTime"] = StateJson::Date(state.PushNotificationsRequestLastShownTime);
    json["PushNotificationsRequestCount"] = state.PushNotificationsRequestCount;
}

void from_json(const nlohmann::ordered_json& json, NotificationsControllerState& state) {
    from_json(json, static_cast<BaseState&>(state));
    // A key missing from the save gives the value of a fresh state: setting on, dialog not shown,
    // no requests counted, and the earliest possible time, which stands for never shown.
    state.NotificationsEnabled = StateJson::ReadBool(json, "NotificationsEnabled").value_or(true);
    state.IsSystemPushRequestWindowShown = StateJson::ReadBool(json, "IsSystemPushRequestWindowShown").value_or(false);
    state.PushNotificationsRequestLastShownTime =
        StateJson::ReadDate(json, "PushNotificationsRequestLastShownTime").value_or(NotificationsControllerState::DateTime::min());
    state.PushNotificationsRequestCount = StateJson::ReadInt(json, "PushNotificationsRequestCount").value_or(0);
}

void NotificationsController::SetPlatformFactoryForTests(PlatformFactory factory) { PlatformFactoryOverride() = std::move(factory); }
void NotificationsController::SetScheduleFactoryForTests(ScheduleFactory factory) { ScheduleFactoryOverride() = std::move(factory); }

// Notifications of an earlier run are no longer true: they go at once.
NotificationsController::NotificationsController(Core::State::GameState& owner) : BaseStateController(owner) {
    _platform = CreateNotificationImplementation();
    QF::Utils::SafeCallWrapper::Call([&] { _platform->CancelAllScheduledNotifications(); }, "CancelAllScheduledNotifications");
    // The source is asked again on every Info call, so definitions that become available after
    // construction are still found.
    _triggers = std::make_unique<N::NotificationTriggerInfoProvider>([this] { return NotificationsInfo(); });
    N::NotificationTexts texts;
    texts.CanTranslate = [this](const std::string& id) { return Owner().Require<LocaleController>().CanTranslate(id); };
    texts.Translate = [this](const std::string& id) {
        return Owner().Require<LocaleController>().TranslateFormat(id, {});
    };
    texts.Pick = &PickUniformly;
    // The scheduler keeps references to the platform and the triggers, so both must exist first
    // and outlive it. The header declares them ahead of it, which destroys them after it.
    _scheduler = std::make_unique<N::NotificationScheduler>(*_platform, *_triggers, std::move(texts));
    _gameplayWatcher = std::make_unique<N::GameplayNotificationsSubWatcher>();
}

NotificationsController::~NotificationsController() = default;

std::unique_ptr<N::INotificationsController> NotificationsController::CreateNotificationImplementation() {
    if (PlatformFactoryOverride()) return PlatformFactoryOverride()();
    return std::make_unique<N::AndroidNotificationController>();
}

void NotificationsController::PostLoad() {
    BaseStateController::PostLoad();
    _triggers->InitializeCache();
    const auto schedule = [this](NotificationType type) -> std::shared_ptr<const N::ITimedEventSchedule> {
        // An override that gives none leaves the game's own schedule of that type.
        if (ScheduleFactoryOverride())
            if (auto overridden = ScheduleFactoryOverride()(type)) return overridden;
        if (type == NotificationType::Cascade) return std::make_shared<CascadeSchedule>(Owner().Get<CascadeEventController>());
        if (type == NotificationType::Tournament) return std::make_shared<TournamentSchedule>(Owner().Get<TournamentController>());
        return std::make_shared<NoEventSchedule>();
    };
    // A repeated load would otherwise add a second copy of each planner. They run in the order
    // added here, and low-priority notifications give way only to times already taken.
    _planners.clear();
    _planners.push_back(std::make_unique<N::TimedEventNotificationPlanner>(NotificationType::Cascade, schedule(NotificationType::Cascade)));
    _planners.push_back(
        std::make_unique<N::TimedEventNotificationPlanner>(NotificationType::Tournament, schedule(NotificationType::Tournament)));
    _planners.push_back(std::make_unique<N::OfferNotificationPlanner>());
    _planners.push_back(std::make_unique<N::FreebieNotificationPlanner>());
}

void NotificationsController::Reset() {
    BaseStateController::Reset();
    _scheduler->CancelAll();
    // Until the next PostLoad, event notifications find no trigger and are dropped; the planners
    // stay in place.
    _triggers->ResetCache();
}

void NotificationsController::OnAppFocus(bool inFocus) {
    BaseStateController::OnAppFocus(inFocus);
    // Cancelling on both changes keeps repeated focus losses from stacking duplicate sets, and
    // empties the times the low-priority rule compares with before planning starts.
    _scheduler->CancelAll();
    if (!inFocus) PlanAllNotifications();
}

std::shared_ptr<const Config::NotificationsInfo> NotificationsController::NotificationsInfo() const {
    auto* defs = Owner().Get<DefsController>();
    return defs ? defs->NotificationsInfo() : nullptr;
}

std::shared_ptr<const Config::FeaturesInfo> NotificationsController::Features() const {
    auto* defs = Owner().Get<DefsController>();
    return defs ? defs->FeaturesInfo() : nullptr;
}

// Zero stands for no configuration, and CanShowCustomPushNotificationsRequest takes a zero level,
// request limit or launch count as a reason to refuse.
int32_t NotificationsController::MinLevel() const {
    const auto info = NotificationsInfo();
    return info ? info->MinLevel : 0;
}

int32_t NotificationsController::MaxRequestCount() const {
    const auto info = NotificationsInfo();
    return info ? info->MaxRequestCount : 0;
}

int32_t NotificationsController::LaunchCount() const {
    const auto info = NotificationsInfo();
    return info ? info->LaunchCount : 0;
}

QF::Utils::TimeSpan NotificationsController::Frequency() const {
    const auto info = NotificationsInfo();
    return info ? info->Frequency.Span() : QF::Utils::TimeSpan::zero();
}

bool NotificationsController::CustomNotification() const {
    const auto features = Features();
    return features && features->CustomNotification;
}

NotificationsController::DateTime NotificationsController::DeviceTimeUtc() const {
    const DateTime local = DeviceTime();
    // Converting a time that is already local adds the offset once more, so the difference is the
    // offset itself: at UTC+2, 14:00 converts to 16:00, two hours come off and 12:00 remains.
    return local - (N::DeviceClock::ToLocal(local) - local);
}

std::optional<bool> NotificationsController::IsNotificationsPermitted() { return _platform->IsNotificationsPermitted(); }

N::INotificationsController::PermissionStatus NotificationsController::PostNotificationsPermission() {
    return _platform->PostNotificationsPermission();
}

bool NotificationsController::IsNotificationsLocallyEnabled() {
    return _localState->NotificationsEnabled && IsNotificationsPermitted().value_or(false);
}

bool NotificationsController::IsNotificationsEnabled() {
    // The checks stop at the first failure, so the time controller is required only once the
    // feature, the setting and the permission all agree.
    const auto features = Features();
    return features && features->Notifications && IsNotificationsLocallyEnabled() &&
           Owner().Require<TimeController>().IsAvailable();
}

void NotificationsController::SetNotificationsState(bool state) {
    _localState->NotificationsEnabled = state;
    Owner().SaveLocalOnly();
    if (state) {
        // Switching on plans nothing by itself; the next focus loss does. An undecided permission
        // counts as missing and leads to a request too.
        if (!IsNotificationsPermitted().value_or(false)) RequestNotificationPermission();
    } else {
        _scheduler->CancelAll();
    }
}

void NotificationsController::RedirectToNotificationSettings() { _platform->RedirectToNotificationsSettings(); }

void NotificationsController::ReportToAnalytics() {
    const bool custom = CustomNotification();
    ::Dozered::Analytics::GameAnalytics::Instance().LogEvent(::Dozered::Analytics::PushWindowEvent(
        custom ? "shop_freebie" : "launch_window", custom ? "custom_window" : "system_window",
        IsNotificationsPermitted().value_or(false) ? "1" : "0"));
}

// Comparing the optional itself with false keeps the undecided case apart: an empty value does not
// equal false, so only an explicit refusal counts.
bool NotificationsController::IsNotificationsDenied() { return IsNotificationsPermitted() == false; }

// The dialog is recorded as shown whatever the player answers, and that flag keeps
// TryRequestPermissionAtStartUp from asking again.
void NotificationsController::RequestNotificationPermission() {
    _platform->RequestPermission();
    RegisterSystemPushRequestWindowShown();
}

bool NotificationsController::CanShowCustomPushNotificationsRequest(bool shouldCheckSessionId) {
    if (!CustomNotification()) return false;
    if (IsNotificationsPermitted().value_or(false)) return false;
    const int32_t maxRequests = MaxRequestCount();
    if (maxRequests == 0) return false;
    // A limit of -1 means no limit. With 3, a request is allowed while the count is 0, 1 or 2.
    if (maxRequests != -1 && _localState->PushNotificationsRequestCount >= maxRequests) return false;
    // Written as a comparison of the last showing, so "never" needs no subtraction.
    const DateTime now = Owner().Require<TimeController>().InterpolatedTime();
    const auto frequency = std::chrono::duration_cast<DateTime::duration>(Frequency());
    // The interval must be exceeded, not just reached: with 24 hours, a showing exactly 24 hours
    // ago still blocks.
    if (_localState->PushNotificationsRequestLastShownTime >= now - frequency) return false;
    if (shouldCheckSessionId) {
        const int32_t launchCount = LaunchCount();
        if (launchCount == 0 || Owner().Require<SessionController>().SessionId() < launchCount) return false;
        // Only the session route stops at an explicit refusal; the level route below can still
        // allow a request after one.
        return !IsNotificationsDenied();
    }
    const int32_t minLevel = MinLevel();
    if (minLevel == 0) return false;
    // The level after the last finished one counts as reached: with a minimum of 10, nine finished
    // levels are enough.
    return Owner().Require<ProgressController>().FinishedLevelsCount() + 1 >= minLevel;
}

bool NotificationsController::TryRequestPermissionAtStartUp() {
    if (!CanShowCustomPushNotificationsRequest(true) || GetIsSystemPushRequestWindowShown()) return false;
    return N::NotificationFlow::RequestNotificationPermission(*this);
}

// Raises the count that MaxRequestCount limits; the system's dialog has its own flag and leaves
// this count alone.
void NotificationsController::RegisterPushNotificationRequest() {
    ++_localState->PushNotificationsRequestCount;
    Owner().Save(true);
}

void NotificationsController::RegisterSystemPushRequestWindowShown() {
    _localState->IsSystemPushRequestWindowShown = true;
    Owner().Save(true);
}

void NotificationsController::ResetPushNotificationsRequestLastShownTime() {
    // This must be the clock the frequency check reads, since comparing it with device time would
    // make the interval too long or too short.
    _localState->PushNotificationsRequestLastShownTime = Owner().Require<TimeController>().InterpolatedTime();
    Owner().Save(true);
}

void NotificationsController::ScheduleEventNotification(NotificationType type, NotificationTriggerType trigger,
                                                        DateTime eventTime) {
    _scheduler->ScheduleEventNotification(type, trigger, eventTime);
}

void NotificationsController::ScheduleAllEventNotifications(NotificationType type, DateTime startTime, DateTime endTime) {
    _scheduler->ScheduleAllEventNotifications(type, startTime, endTime);
}

// Leaves out the two start moments. Ended goes first, so with low-priority triggers a reminder
// within an hour of it is the one dropped.
void NotificationsController::ScheduleEndEventNotifications(NotificationType type, DateTime endTime) {
    _scheduler->ScheduleEventNotification(type, NotificationTriggerType::Ended, endTime);
    _scheduler->ScheduleEventNotification(type, NotificationTriggerType::EndSoon, endTime);
}

QF::Utils::TimeSpan NotificationsController::CalculateNotificationTimeAdjustment(DateTime time) const {
    return _scheduler->CalculateNotificationTimeAdjustment(time);
}

void NotificationsController::PlanFeatureNotifications() {
    if (!IsNotificationsEnabled()) return;
    const DateTime now = DeviceTime();
    // Both bounds are device-local, like the scheduler's times; the window reaches seven days
    // ahead.
    const DateTime futureCutoff = now + PlanningWindow;
    for (const auto& planner : _planners) planner->PlanNotifications(now, futureCutoff, *this);
}

// The lives-full notification needs no feature switch, but a player who
// switched notifications off, or gave no permission, gets none of it either.
void NotificationsController::PlanAllNotifications() {
    PlanFeatureNotifications();
    // The watcher comes last, so times taken while the planners ran are already in the scheduler's
    // set.
    if (IsNotificationsLocallyEnabled()) _gameplayWatcher->PlanTimedNotifications(*this);
}

void NotificationsController::CheatNotifications() { _scheduler->ScheduleTestNotifications(); }

void NotificationsController::CheatScheduleRealNotifications() {
    // The same steps as a focus loss; without the cancel, using this twice would schedule the set
    // twice.
    _scheduler->CancelAll();
    PlanAllNotifications();
}

}  // namespace Dozered::Core::Controller::State
