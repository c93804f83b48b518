/*
 * Turns game events and the values of other controllers into analytics events and user properties.
 * Sub-controllers subscribe in Init and send their start values in PostInit, once a save is
 * loaded; their handlers mostly read the current game state again and send the result through
 * Sink. What must outlast a run, such as the last configuration version or the last scene, is kept
 * in the owner's saved keys. The owner also lets one sub-controller find another by type.
 */
#include "analytics/game/AnalyticsSubControllers.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "analytics/client/AnalyticsEvents.h"
#include "analytics/client/AnalyticsHelper.h"
#include "analytics/client/AppsflyerWrapper.h"
#include "analytics/client/GameAnalytics.h"
#include "analytics/controller/AnalyticsController.h"
#include "config/controller/GeoInformationController.h"
#include "analytics/game/LiveEventAnalyticsSubControllers.h"
#include "analytics/game/ProgressAnalyticsSubController.h"
#include "auth/braincloud/BrainCloudAuthService.h"
#include "config/controller/AbTestConfigSelectionController.h"
#include "config/controller/AbTestController.h"
#include "config/model/UpgradesInfo.h"
#include "content/controller/SceneController.h"
#include "core/common/InternetWatcher.h"
#include "core/context/Configs.h"
#include "core/context/CrashReportKeys.h"
#include "core/context/HearthmereContext.h"
#include "core/controller/SessionController.h"
#include "core/controller/VersionController.h"
#include "core/state/GameState.h"
#include "economy/controller/BoostersController.h"
#include "economy/controller/CurrencyController.h"
#include "economy/controller/EnergyController.h"
#include "foundation/logging/LogTag.h"
#include "engine/core/Engine.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/Screen.h"
#include "progress/controller/ProgressController.h"
#include "meta/manager/MetaManagers.h"
#include "platform/device/ProcessExitPlatform.h"
#include "shop/controller/PurchasesController.h"
#include "upgrades/manager/UpgradeManager.h"
#include "util/localization/GameLanguage.h"

namespace Dozered::Core::Controller::Analytics {

using ::Dozered::Analytics::GameAnalytics;

namespace {

::Dozered::Core::State::GameState& Game() { return *::Dozered::Core::State::GameState::Instance(); }

// Handlers can run while Owner is null, before Init or after Reset; the process-wide client then
// takes the event.
GameAnalytics& Sink(AnalyticsController* owner) {
    return owner ? owner->GameAnalytics() : GameAnalytics::Instance();
}

}  // namespace

// The owner keeps the sub-controllers in the order of these calls, and its GetController returns
// the first one that matches the type asked for.
void AddAnalyticsSubControllers(AnalyticsController& owner) {
    // The lookup happens each time the country is asked for, not here, so the geo controller need
    // not be registered yet when this runs.
    owner.SetCountryCodeSource([] { return Game().Require<GeoInformationController>().UserCountryCode(); });
    owner.AddController(std::make_unique<VersionAnalyticsSubController>());
    owner.AddController(std::make_unique<ProgressAnalyticsSubController>());
    owner.AddController(std::make_unique<AbTestAnalyticsSubController>());
    owner.AddController(std::make_unique<BalanceAnalyticsSubController>());
    owner.AddController(std::make_unique<BoostersAnalyticsSubController>());
    owner.AddController(std::make_unique<EnergyAnalyticsSubController>());
    owner.AddController(std::make_unique<EpisodeProgressAnalyticsSubController>());
    owner.AddController(std::make_unique<SystemAnalyticsSubController>());
    owner.AddController(std::make_unique<UpgradeAnalyticsController>());
    owner.AddController(std::make_unique<SessionSubController>());
    owner.AddController(std::make_unique<IapAnalyticsSubController>());
    owner.AddController(std::make_unique<AmazonUserIdAnalyticsSubController>());
    owner.AddController(std::make_unique<BrainCloudAnalyticsSubController>());
    owner.AddController(std::make_unique<PrestigeLeaderboardAnalyticsSubController>());
    owner.AddController(std::make_unique<ArcheologyEventAnalyticsSubController>());
    owner.AddController(std::make_unique<CakeSeriesAnalyticsSubController>());
    owner.AddController(std::make_unique<WinStreakAnalyticsSubController>());
    owner.AddController(std::make_unique<ApplicationCloseAnalyticsSubController>());
}

// ---- configuration version

void VersionAnalyticsSubController::Init(AnalyticsController& owner) {
    // Sets Owner, without which RefreshEvents returns at once.
    BaseAnalyticsSubController::Init(owner);
    Listen(this, &VersionAnalyticsSubController::OnConfigVersionUpdated);
    // Works on the still empty state: the loaded one replaces its writes.
    RefreshEvents();
}

// Runs on the loaded record, so the version RefreshEvents compares with is the one last saved.
void VersionAnalyticsSubController::PostInit() {
    // Without a saved start version the client is not told one; an empty string is not passed on.
    const std::string startAppVersion = Saved(StartAppVersionKey);
    if (!startAppVersion.empty()) Sink(Owner).SetStartVersion(startAppVersion);
    RefreshEvents();
}

// A missing key and a missing owner both give an empty string, which the callers treat as "not
// known".
std::string VersionAnalyticsSubController::Saved(const char* key) const {
    return Owner ? Owner->GetStateKey(key).value_or(std::string()) : std::string();
}

// Compares the saved configuration version with the current one. With "1.2" saved and "1.3"
// current, the key becomes "1.3" and an event reports the step from "1.2" to "1.3"; a second call
// then finds them equal and logs nothing.
void VersionAnalyticsSubController::RefreshEvents() {
    if (!Owner) return;
    // Taken before the key is overwritten below, since the event still needs the old value.
    const std::string previous = Saved(LastConfigVersionKey);
    const std::string current = Game().Require<VersionController>().Version();
    if (current != previous) {
        Owner->SetStateKey(LastConfigVersionKey, current);
        // The start version is written in the first session only; a version change within that
        // session moves it along.
        if (Game().IsFirstSession()) Owner->SetStateKey(StartConfigVersionKey, current);
    }
    // The properties go first, so the new version is already set when the event is logged.
    UpdateUserProperties();
    // With nothing saved before there is no change to report: the key and the properties are set,
    // but no event is logged.
    if (!previous.empty() && previous != current)
        Sink(Owner).LogEvent(::Dozered::Analytics::ConfigVersionUpdatedEvent(previous, current, Saved(StartConfigVersionKey)));
}

// Unknown versions are skipped, so an empty value does not replace a property set earlier.
void VersionAnalyticsSubController::UpdateUserProperties() {
    const std::string start = Saved(StartConfigVersionKey);
    const std::string last = Saved(LastConfigVersionKey);
    if (!start.empty()) Sink(Owner).SetUserProperty("start_config_version", start);
    if (!last.empty()) Sink(Owner).SetUserProperty("config_version", last);
}

// Handles a version change while the game runs. The saved start version is left as it is.
void VersionAnalyticsSubController::OnConfigVersionUpdated(const Events::ConfigVersionUpdated& payload) {
    if (!Owner) return;
    const std::string previous = Saved(LastConfigVersionKey);
    // A repeated notice of the saved version only refreshes the properties, so one change does not
    // log two events.
    if (previous == payload.NewVersion) {
        UpdateUserProperties();
        return;
    }
    Owner->SetStateKey(LastConfigVersionKey, payload.NewVersion);
    UpdateUserProperties();
    Sink(Owner).LogEvent(
        ::Dozered::Analytics::ConfigVersionUpdatedEvent(previous, payload.NewVersion, Saved(StartConfigVersionKey)));
}

// ---- A/B tests

void AbTestAnalyticsSubController::Init(AnalyticsController& owner) {
    BaseAnalyticsSubController::Init(owner);
    Listen(this, &AbTestAnalyticsSubController::OnChangedVariant);
    Listen(this, &AbTestAnalyticsSubController::OnStarted);
    Listen(this, &AbTestAnalyticsSubController::OnRemoved);
}

// Sends the group of each active test and the campaign variant, read anew from the controller, so
// the callers need not say which test changed.
void AbTestAnalyticsSubController::UpdateUserProperties() {
    const auto& abTests = Game().Require<AbTestController>();
    // A name that already begins with Prefix is used as it stands, so the prefix is not doubled.
    for (const auto& [test, group] : abTests.ActiveTests())
        Sink(Owner).SetUserProperty(test.starts_with(Prefix) ? test : Prefix + test, group);
    // An unset variant and an empty one are both sent as "no_variant", so the property has a
    // readable value either way.
    const auto& variant = abTests.AfCampaignTestConfigVariant();
    Sink(Owner).SetUserProperty("ab_test_config_variant",
                                variant && !variant->empty() ? *variant : std::string("no_variant"));
}

void AbTestAnalyticsSubController::OnStarted(const Events::AbTestStarted& payload) {
    UpdateUserProperties();
    // The progress and version properties are sent again before the event. Without an owner the
    // other two cannot be reached, but the event still goes out; either may also be absent, hence
    // the null checks.
    if (Owner) {
        if (auto* progress = Owner->GetController<ProgressAnalyticsSubController>()) progress->UpdateUserProperties(false);
        if (auto* version = Owner->GetController<VersionAnalyticsSubController>()) version->UpdateUserProperties();
    }
    Sink(Owner).LogEvent(::Dozered::Analytics::AbTestStartedEvent(payload.TestName, payload.TestGroup, payload.Reason));
}

// Refreshes the test properties from the controller first, then logs the test named in the
// payload.
void AbTestAnalyticsSubController::OnRemoved(const Events::AbTestRemoved& payload) {
    UpdateUserProperties();
    Sink(Owner).LogEvent(::Dozered::Analytics::AbTestFinished(payload.TestName, payload.TestGroup, payload.Reason));
}

// ---- currencies

void BalanceAnalyticsSubController::Init(AnalyticsController& owner) {
    BaseAnalyticsSubController::Init(owner);
    Listen(this, &BalanceAnalyticsSubController::OnCurrencyChanged);
}

void BalanceAnalyticsSubController::UpdateUserProperties() {
    // Both amounts are read from the controller, so it does not matter which currency changed.
    const auto& currency = Game().Require<CurrencyController>();
    Sink(Owner).SetUserProperty("hard_currency", currency.GetCurrencyValue(::Dozered::Common::Enum::CurrencyType::Soft));
    Sink(Owner).SetUserProperty("cups_count", currency.GetCurrencyValue(::Dozered::Common::Enum::CurrencyType::Prestige));
}

// ---- boosters

void BoostersAnalyticsSubController::Init(AnalyticsController& owner) {
    BaseAnalyticsSubController::Init(owner);
    Listen(this, &BoostersAnalyticsSubController::OnAmountChanged);
    Listen(this, &BoostersAnalyticsSubController::OnEndlessChanged);
    Listen(this, &BoostersAnalyticsSubController::OnLevelStarted);
    Listen(this, &BoostersAnalyticsSubController::OnLevelFinished);
}

// Sends one count for each kind of booster and the worth of the whole stock. Three boosters at a
// price of 50 and two at 30 give 3 * 50 + 2 * 30 = 210 for "boosters_in_hard".
void BoostersAnalyticsSubController::UpdateUserProperties() {
    using ::Dozered::Common::Enum::BoosterType;
    const auto& boosters = Game().Require<BoostersController>();
    float inHard = 0;
    // Walks all the values of the enumeration, so a newly added kind is counted here unless it
    // joins the exclusions below.
    for (BoosterType kind : ::Dozered::Common::BoosterTypeFactory::GetValues()) {
        // Kinds that are no stock of the player.
        if (kind == BoosterType::None || kind == BoosterType::AdditionalTime || kind == BoosterType::AdditionalVisitors ||
            kind == BoosterType::AdVisitor || kind == BoosterType::AdTime)
            continue;
        const int32_t amount = boosters.GetBoosterAmount(kind);
        const std::string name = ::Dozered::Analytics::AnalyticsHelper::BoosterTypeToPropertyName(kind);
        // A kind without a property name gets no count of its own, but its worth still enters the
        // total.
        if (!name.empty()) Sink(Owner).SetUserProperty("booster_" + name + "_count", amount);
        inHard += static_cast<float>(amount * boosters.GetSingleBoosterPrice(kind));
    }
    Sink(Owner).SetUserProperty("boosters_in_hard", QF::Analytics::AnalyticsValue(inHard));
}

// ---- lives

void EnergyAnalyticsSubController::Init(AnalyticsController& owner) {
    BaseAnalyticsSubController::Init(owner);
    Listen(this, &EnergyAnalyticsSubController::OnEnergyChanged);
    Listen(this, &EnergyAnalyticsSubController::OnEndlessEnergyChanged);
    Listen(this, &EnergyAnalyticsSubController::OnEnergyDepleted);
    Listen(this, &EnergyAnalyticsSubController::OnLevelFinished);
}

void EnergyAnalyticsSubController::UpdateUserProperties() {
    Sink(Owner).SetUserProperty("life_count", Game().Require<EnergyController>().EnergyAmount());
}

// Each change refreshes the count; a purchase also logs an event with its amount, price and
// reason.
void EnergyAnalyticsSubController::OnEnergyChanged(const Events::EnergyChanged& payload) {
    UpdateUserProperties();
    if (payload.IsPurchased)
        Sink(Owner).LogEvent(::Dozered::Analytics::LifePurchased(payload.ChangeAmount, payload.PriceHard, payload.Reason));
}

// The second argument tells the two sources of this event apart: true here, false for the check
// after a level.
void EnergyAnalyticsSubController::OnEnergyDepleted(const Events::EnergyDepleted& payload) {
    Sink(Owner).LogEvent(::Dozered::Analytics::EnergyDepletedEvent(payload.CurrentAmount, true));
}

void EnergyAnalyticsSubController::OnLevelFinished(const Events::LevelFinished&) {
    const auto& energy = Game().Require<EnergyController>();
    // The question is whether another level can be started, not whether the amount is zero; the
    // amount is just reported.
    if (!energy.CanStartLevel())
        Sink(Owner).LogEvent(::Dozered::Analytics::EnergyDepletedEvent(energy.EnergyAmount(), false));
}

// ---- restaurants

void EpisodeProgressAnalyticsSubController::Init(AnalyticsController& owner) {
    BaseAnalyticsSubController::Init(owner);
    Listen(this, &EpisodeProgressAnalyticsSubController::OnEpisodeChanged);
}

// Sends an event only: there is no user property to refresh, and both episodes come from the
// payload.
void EpisodeProgressAnalyticsSubController::OnEpisodeChanged(const Events::EpisodeChanged& payload) {
    Sink(Owner).LogEvent(::Dozered::Analytics::EpisodeChangedEvent(payload.PreviousEpisode, payload.NewEpisode));
}

// ---- device

void SystemAnalyticsSubController::Init(AnalyticsController& owner) {
    BaseAnalyticsSubController::Init(owner);
    Listen(this, &SystemAnalyticsSubController::OnReachabilityChanged);
    Listen(this, &SystemAnalyticsSubController::OnLanguageChanged);
}

void SystemAnalyticsSubController::PostInit() {
    auto& analytics = Sink(Owner);
    // Without a running engine the device values are left out, but the connection state at the end
    // is still sent.
    if (auto* engine = engine::Engine::TryCurrent()) {
        const auto& device = engine->Device();
        analytics.SetUserProperty("system_total_ram", std::to_string(device.SystemMemorySizeMb()));
        const int width = engine::Screen::Width();
        const int height = engine::Screen::Height();
        // Height over width: 1920 by 1080 held upright gives about 1.78, held sideways 0.5625. A
        // width of 0 gives 0 instead of a division by zero.
        const float aspect = width > 0 ? static_cast<float>(height) / static_cast<float>(width) : 0.0f;
        analytics.SetUserProperty("aspect_ratio", QF::Analytics::AnalyticsValue(aspect));
        analytics.SetUserProperty("resolution_width", width);
        analytics.SetUserProperty("resolution_height", height);
        analytics.SetUserProperty("resolution", std::to_string(width) + "x" + std::to_string(height));
        std::string id = device.UniqueIdentifier();
        // Lowers A to Z by arithmetic, independent of the locale, and leaves other bytes alone:
        // "3F-aB" becomes "3f-ab". The unsigned parameter keeps bytes above 127 from turning
        // negative.
        std::transform(id.begin(), id.end(), id.begin(),
                       [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
        analytics.SetUserProperty("user_id", id);
    }
    SetInternetConnection(::Dozered::Common::InternetWatcher::IsInternetAvailable());
}

// Shared by PostInit and the reachability handler, so the first value and later ones go out under
// one name.
void SystemAnalyticsSubController::SetInternetConnection(bool reachable) {
    Sink(Owner).SetUserProperty("internet_connection", reachable);
}

void SystemAnalyticsSubController::OnReachabilityChanged(const Events::NetworkReachabilityChanged& payload) {
    SetInternetConnection(payload.IsAvailable());
}

// The language goes through the client's own setter, as text converted from the enumeration.
void SystemAnalyticsSubController::OnLanguageChanged(const QF::Localization::Events::SettingsLanguageChanged& payload) {
    Sink(Owner).SetLanguage(QF::Localization::GameLanguageFactory::ConvertToString(payload.Language));
}

// ---- upgrades

void UpgradeAnalyticsController::Init(AnalyticsController& owner) {
    BaseAnalyticsSubController::Init(owner);
    Listen(this, &UpgradeAnalyticsController::OnUpgradesPanelShown);
    Listen(this, &UpgradeAnalyticsController::OnUpgradePurchased);
    Listen(this, &UpgradeAnalyticsController::OnSceneLoadCompleted);
    // Tries for first values already here; if there is no upgrade manager yet, the call does
    // nothing and a completed scene load tries again.
    UpdateUserProperties();
}

void UpgradeAnalyticsController::UpdateUserProperties() {
    auto upgrades = Core::State::GameState::TryGetManager<::Dozered::Manager::UpgradeManager>(false);
    // No manager means no numbers, so the properties keep what they had instead of being set to 0.
    if (!upgrades) return;
    auto& analytics = Sink(Owner);
    // The flag picks the count: false for the items that can be bought, true for the recommended
    // ones.
    analytics.SetUserProperty("upgrade_shop_available_items", upgrades->GetAvailableToBuyUpgradeLevelsCount(false));
    analytics.SetUserProperty("upgrade_shop_recommended_items", upgrades->GetAvailableToBuyUpgradeLevelsCount(true));
    analytics.SetUserProperty("upgrade_shop_bought_items", upgrades->GetBoughtUpgradesCount());
}

void UpgradeAnalyticsController::OnUpgradesPanelShown(const Events::UpgradesPanelShown& payload) {
    Sink(Owner).LogEvent(::Dozered::Analytics::UpgradeWindowOpenedEvent(payload.Source));
    UpdateUserProperties();
}

void UpgradeAnalyticsController::OnUpgradePurchased(const Events::UpgradePurchased& payload) {
    // The payload may carry no upgrade info; the purchase is then logged with an empty name.
    const std::string name = payload.UpgradeInfo ? payload.UpgradeInfo->Name : std::string();
    // The last argument marks a free upgrade: a cost of 0 gives true, a cost of 200 false.
    Sink(Owner).LogEvent(
        ::Dozered::Analytics::UpgradePurchasedEvent(Game().Require<ProgressController>().FinishedLevelsCount(), name,
                                                    payload.UpgradeLevel, payload.Cost, payload.Cost == 0));
    // A purchase changes the counts, so they are sent again at once.
    UpdateUserProperties();
}

// Also the point where the properties catch up if the manager was missing during Init.
void UpgradeAnalyticsController::OnSceneLoadCompleted(const Events::SceneLoadCompleted&) { UpdateUserProperties(); }

// ---- sessions

void SessionSubController::PostInit() {
    auto& state = Game();
    auto& analytics = Sink(Owner);
    const auto& sessions = state.Require<SessionController>();
    // MarkFirstInteraction is asked in the first session only, because the check on its left comes
    // first; when it returns false, neither service gets the event.
    if (state.IsFirstSession() && analytics.MarkFirstInteraction()) {
        ::Dozered::Analytics::AppsflyerWrapper::Instance().LogEvent("first_interaction");
        analytics.LogFirstInteraction();
    }
    // One set of properties serves both the session end and the session start.
    const QF::Analytics::AnalyticsProperties campaign{
        {"af_campaign", state.Require<AbTestAlteration::AbTestConfigSelectionController>().UaCampaign()}};
    // The end belongs to the session before this one, hence the id less one: in session 8 the end
    // is logged for 7. Without a previous session there is nothing to close.
    if (sessions.HasPreviousSession())
        analytics.LogSessionEnd(sessions.SessionStartTime(), sessions.SessionId() - 1, campaign);
    ::Dozered::Analytics::AppsflyerWrapper::Instance().LogEvent("start_session");
    analytics.TryLogUpdateVersion();
    analytics.LogSessionStart(std::chrono::system_clock::now(), sessions.SessionId(), campaign);
}

// ---- first-purchase doubling

void IapAnalyticsSubController::Init(AnalyticsController& owner) {
    BaseAnalyticsSubController::Init(owner);
    Listen(this, &IapAnalyticsSubController::OnStarted);
    Listen(this, &IapAnalyticsSubController::OnEnded);
}

// Asks the controller for the current state, so the same method serves both the start and the end
// of the offer.
void IapAnalyticsSubController::UpdateUserProperties() {
    Sink(Owner).SetUserProperty("double_purchase_enabled",
                                Game().Require<PurchasesController>().IsDoubleFirstPurchaseActive());
}

// ---- store account

void AmazonUserIdAnalyticsSubController::PostInit() {
    // The timer is made and started before the first attempt, because a successful attempt stops
    // it. The other way round it would go on ticking with the id already known.
    _intervalAsyncUpdater = std::make_unique<QF::Utils::AsyncUpdater::IntervalAsyncUpdater>(
        QF::Events::Action<>([this] { Update(); }), UpdateInterval, 0);
    _intervalAsyncUpdater->Start();
    // If the id is already known, this returns without sending; the property set below then
    // carries it.
    TryUpdateAmazonUserId();
    // Until the store knows the account the property says so.
    Sink(Owner).SetUserProperty(PropertyName, _amazonUserId ? QF::Analytics::AnalyticsValue(*_amazonUserId)
                                                            : QF::Analytics::AnalyticsValue());
}

void AmazonUserIdAnalyticsSubController::Reset() {
    // The timer's action points at this object, so the timer is released before the base class
    // clears Owner and the subscriptions.
    _intervalAsyncUpdater.reset();
    BaseAnalyticsSubController::Reset();
}

// The timer's tick: asks again until the id is known.
void AmazonUserIdAnalyticsSubController::Update() {
    if (!_amazonUserId) TryUpdateAmazonUserId();
}

// Fetches the store's user id and sends it once. Outside Amazon builds, or when the id is known,
// it does nothing.
void AmazonUserIdAnalyticsSubController::TryUpdateAmazonUserId() {
    if (!::Dozered::Context::Configs::IsAmazon() || _amazonUserId) return;
    std::string id = Game().Require<PurchasesController>().AmazonUserId();
    // An empty id means that there is no answer yet; the id stays unset and the next tick asks
    // again.
    if (id.empty()) return;
    _amazonUserId = std::move(id);
    // When the id arrives through Update, this runs inside the timer's own tick; the timer is only
    // stopped here, and the object itself is released in Reset.
    if (_intervalAsyncUpdater) _intervalAsyncUpdater->Stop();
    Sink(Owner).SetUserProperty(PropertyName, *_amazonUserId);
}

// ---- back-end login

void BrainCloudAnalyticsSubController::Init(AnalyticsController&) {
    using QF::Auth::BrainCloud::BrainCloudAuthService;
    // The base Init is not called, so Owner stays null and the update goes straight to the
    // process-wide client. Reset still works, because the undo steps do not need an owner. The
    // four buses pass no arguments, so one method serves them all by reading the login state
    // afresh.
    ListenBus(this, [] { return &BrainCloudAuthService::OnLoggedIn(); }, &BrainCloudAnalyticsSubController::UpdateUserProperties);
    ListenBus(this, [] { return &BrainCloudAuthService::OnLoggedOut(); }, &BrainCloudAnalyticsSubController::UpdateUserProperties);
    ListenBus(this, [] { return &BrainCloudAuthService::OnUserDeleted(); }, &BrainCloudAnalyticsSubController::UpdateUserProperties);
    ListenBus(this, [] { return &BrainCloudAuthService::OnCachedAuthTypesChanged(); },
              &BrainCloudAnalyticsSubController::UpdateUserProperties);
}

void BrainCloudAnalyticsSubController::UpdateUserProperties() {
    using QF::Auth::BrainCloud::BrainCloudAuthService;
    // Only while the application runs.
    if (!engine::Engine::TryCurrent()) return;
    auto& analytics = GameAnalytics::Instance();
    // The order of the tests matters: without authentication the status is "None", whatever types
    // are cached. An authenticated player with no cached type is "Anonymous", with at least one
    // "Complete".
    const char* status = !BrainCloudAuthService::IsAuthenticated()           ? "None"
                         : BrainCloudAuthService::CachedAuthTypes().empty() ? "Anonymous"
                                                                              : "Complete";
    analytics.SetUserProperty("braincloud_login_status", status);
    const auto profileId = BrainCloudAuthService::ProfileId();
    // The status is already sent by now; without a profile id no empty id goes to analytics or to
    // the crash reports.
    if (!profileId || profileId->empty()) return;
    analytics.SetUserProperty("braincloud_id", *profileId);
    // Crash reports name the back-end profile too, when the crash-report logger runs.
    if (const auto keys = ::Dozered::Context::HearthmereContext::CrashReportKeys()) keys->SetBrainCloudId(*profileId);
}

// ---- application exits

void ApplicationCloseAnalyticsSubController::Init(AnalyticsController& owner) {
    BaseAnalyticsSubController::Init(owner);
    Listen(this, &ApplicationCloseAnalyticsSubController::OnSceneLoadCompleted);
}

// Reports why the previous run ended and in which scene. The scene key comes from the loaded save,
// so it must be read before a scene load of this run overwrites it through OnSceneLoadCompleted.
void ApplicationCloseAnalyticsSubController::PostInit() {
    if (!::Dozered::Context::Configs::IsAndroid()) return;
    // A failure of the platform query or of the logging is only traced, so it does not stop the
    // remaining start-up.
    try {
        // The most recent record only.
        const auto records = platform::device::ProcessExitPlatform::Instance().HistoricalProcessExitReasons(1);
        // No record, no event; the system may have none to give, as on a first start.
        if (records.empty()) return;
        const std::string source =
            Owner ? Owner->GetStateKey(LastActiveSceneKey).value_or(std::string("unknown")) : std::string("unknown");
        for (const auto& record : records)
            Sink(Owner).LogEvent(::Dozered::Analytics::ApplicationClosedEvent(ExitReasonName(record.reason), source));
    } catch (...) {
        QF::Utils::Logger::Log::TraceException(std::current_exception());
    }
}

// The position in the table is the Android exit reason code, so the order is fixed and new names
// belong at the end. Code 3 gives "LowMemory", code 6 "ANR"; a negative code or one past the end,
// such as 17, gives "Unknown". The texts are sent as event values, so rewording one splits the
// data.
const char* ApplicationCloseAnalyticsSubController::ExitReasonName(int code) {
    static constexpr const char* Names[] = {"Unknown",
                                            "ExitSelf",
                                            "Signaled",
                                            "LowMemory",
                                            "Crash",
                                            "CrashNative",
                                            "ANR",
                                            "InititalizationFailure",
                                            "PermissionChange",
                                            "ExcessiveResourceUsage",
                                            "UserRequested",
                                            "UserStopped",
                                            "DependencyDied",
                                            "Other",
                                            "Freezer",
                                            "PackageStateChange",
                                            "PackageUpdated"};
    return code >= 0 && code < static_cast<int>(std::size(Names)) ? Names[code] : Names[0];
}

void ApplicationCloseAnalyticsSubController::OnSceneLoadCompleted(const Events::SceneLoadCompleted& payload) {
    // Without a name the key keeps the last scene that was recognised.
    if (!Owner || payload.SceneName.empty()) return;
    try {
        // Names of no known kind are refused by the lookup.
        if (SceneController::GetSceneType(payload.SceneName) == ::Dozered::Core::Common::SceneType::Unknown) return;
    } catch (const std::logic_error&) {
        return;
    }
    // Stored at each scene load and not at exit, since a killed process gets no chance to write.
    // Loading the same scene again leaves the value unchanged and requests no save.
    Owner->SetStateKey(LastActiveSceneKey, payload.SceneName);
}

}  // namespace Dozered::Core::Controller::Analytics
