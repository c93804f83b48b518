/*
 * Decides whether a placement may show an ad, hands the show to a provider and keeps the counts,
 * times and revenue that later decisions read. TryShowAd goes through CanShowAd, which joins the
 * placement rules, the caps and the provider's readiness, then picks the kind and calls the
 * provider. The AdvertisementWatched event leads back to OnAdShown, which updates the saved state
 * and sends the analytics, either directly or through the in-house ad system. Watches are counted
 * only while subscribed, which is why every way of setting a provider ends in Subscribe.
 * UpdateState clears the daily figures once their 24-hour window has passed.
 */
#include "ads/controller/AdvertisementController.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "ads/adsystem/IAdSystem.h"
#include "ads/provider/AdProviderFactory.h"
#include "ads/provider/FakeAdProvider.h"
#include "analytics/client/AnalyticsHelper.h"
#include "analytics/client/AppsflyerWrapper.h"
#include "analytics/client/GameAnalytics.h"
#include "config/access/VevovivOrididOdariv.h"
#include "config/controller/GeoInformationController.h"
#include "core/context/Configs.h"
#include "core/context/HearthmereContext.h"
#include "core/controller/SessionController.h"
#include "core/controller/TimeController.h"
#include "core/events/AdEvents.h"
#include "ads/provider/AdvertisementWatched.h"
#include "core/events/LevelEvents.h"
#include "core/state/GameState.h"
#include "economy/controller/EnergyController.h"
#include "economy/controller/RewardsController.h"
#include "foundation/engine/IntervalAsyncUpdater.h"
#include "foundation/events/EventManager.h"
#include "foundation/logging/Log.h"
#include "foundation/util/PlatformDetector.h"
#include "foundation/util/SaturatingTime.h"
#include "progress/controller/ProgressController.h"
#include "shop/controller/PurchasesController.h"
#include "values/DarividIvuDov.h"
#include "values/LevelFinishReason.h"

namespace Dozered::Core::Controller {

using ::Dozered::Ads::AdSkippedReason;
using ::Dozered::Common::Enum::AdType;
using ::Dozered::Common::Enum::ConditionType;
using QF::Events::EventManager;
using QF::Utils::Logger::Log;
using Duration = std::chrono::system_clock::duration;

namespace {

// A fixed 24 hours, not a calendar day; the daily window and the no-ads lengths are built from it.
constexpr auto Day = std::chrono::hours(24);

Duration ToDuration(QF::Utils::TimeDelta delta) { return std::chrono::duration_cast<Duration>(delta.Span()); }

using QF::Utils::SaturatingAdd;

// The difference b - a, clamped to the duration's range.
Duration SaturatingDiff(AdvertisementController::DateTime b, AdvertisementController::DateTime a) {
    // The helper takes start and end, so the arguments swap places: SaturatingDiff(end, start) is
    // positive when end is later.
    return QF::Utils::SaturatingBetween(a, b);
}

// An absent condition passes; a condition of kind None never holds.
bool Passes(const std::shared_ptr<Config::ConditionalValue>& condition, int32_t current) {
    return !condition || condition->CheckValue(current);
}

// For controllers that may be missing: callers check for null and fall back to a neutral value
// such as zero levels. Now() uses Require instead, because it cannot do without the time.
template <class C>
C* Find(const Core::State::GameState& owner) {
    return owner.Get<C>();
}

void SetUserProperty(const std::string& name, const QF::Analytics::AnalyticsValue& value) {
    ::Dozered::Analytics::GameAnalytics::Instance().SetUserProperty(name, value);
}

void LogEvent(const std::string& name, QF::Analytics::AnalyticsProperties properties) {
    ::Dozered::Analytics::GameAnalytics::Instance().LogEvent(name, std::move(properties));
}

// Counts are added up in 64 bits and clamped here, so two counts near INT32_MAX give INT32_MAX and
// not a negative number.
int32_t SumCapped(int64_t sum) { return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX)); }

}  // namespace

AdvertisementController::AdvertisementController(Core::State::GameState& owner) : BaseStateController(owner) {
    AdNetworkTestMode = Context::Configs::IsEditor();
}

AdvertisementController::~AdvertisementController() {
    // Both the event manager and the updater hold callbacks bound to this object, so they are cut
    // off before the provider is destroyed and the members go.
    Unsubscribe();
    if (_updater) _updater->Stop();
    if (_advertisementProvider) _advertisementProvider->Destroy();
}

AdvertisementController::DateTime AdvertisementController::Now() const {
    return Owner().Require<TimeController>().InterpolatedTime();
}

// Force is used for the ad system's history and the migration flag; every other change in this
// controller asks for an ordinary save.
void AdvertisementController::RequestSave(bool force) const { Owner().Save(force); }

// ---- lifecycle ------------------------------------------------------------

void AdvertisementController::Init() {
    BaseStateController::Init();
    TryRefreshConfig();
}

void AdvertisementController::TryRefreshConfig() {
    BaseStateController::TryRefreshConfig();
    auto* configs = Configs::VevovivOrididOdariv::Current();
    if (!configs) return;
    // A config that is not there leaves the previous one in place. Pointers from GetPlacementInfo
    // lead into the held config, so they must not be kept across a refresh.
    if (auto ads = configs->GetLatest<Config::AdsConfig>()) _adsConfig = std::move(ads);
    if (auto features = configs->GetLatest<Config::FeaturesConfig>()) _featuresConfig = std::move(features);
}

void AdvertisementController::PostLoad() {
    BaseStateController::PostLoad();
    if (IsAdSystemEnabled()) {
        auto* context = Context::HearthmereContext::TryInstance();
        // The stored history goes in before SetupUserProperties, which may migrate the old counts
        // into the same ad system.
        if (context && context->Get<::Dozered::Ads::IAdSystem>()) context->Get<::Dozered::Ads::IAdSystem>()->LoadGlobalState(_state->AdSystemState);
    }
    SetupUserProperties();
    // PostLoad can run again after a reset or another load, so an updater from before is stopped
    // first. Its callback captures this, which is why Reset and the destructor stop it too.
    if (_updater) _updater->Stop();
    _updater = std::make_unique<QF::Utils::AsyncUpdater::IntervalAsyncUpdater>([this] { UpdateState(); }, 1.0f, 0.0f);
    _updater->Start();

    if (const auto* session = Find<SessionController>(Owner())) {
        // Whole days between the two session starts, cut toward zero: 47 hours away count as 1
        // day. The value is kept for the DaysSinceLastPlayed rule and is not recomputed during the
        // session.
        const auto away = SaturatingDiff(session->SessionStartTime(), session->PrevSessionStartTime());
        const auto days = std::chrono::duration_cast<std::chrono::days>(away).count();
        _daysSinceLastPlayed = static_cast<int32_t>(std::clamp<int64_t>(days, INT32_MIN, INT32_MAX));
    }
    const auto* purchases = Find<PurchasesController>(Owner());
    // A one-time grant: a state that still carries the flag gives a payer 3650 days without ads.
    // The flag is cleared below for payers and others alike, so the next load does not grant
    // again.
    if (_state->NeedCheckForNoAds && purchases && purchases->IsPayer())
        AddNoAdsTime(QF::Utils::TimeDelta::FromSpan(std::chrono::duration_cast<QF::Utils::TimeSpan>(Day * 3650)));
    _state->NeedCheckForNoAds = false;

    for (const auto& [placement, watched] : _state->TotalAdWatchedCount) {
        // Lifts the start counts to at least the watch counts, creating missing entries: 5 watched
        // and 2 started become 5 started, while 8 started stay 8. A placement thus never shows
        // more watches than starts after loading.
        auto& started = _state->TotalAdWatchStartCount[placement];
        started = std::max(started, watched);
    }
    const auto* swap = SwapSettings();
    // Unless the config says to keep them, the last revenues are cleared. SwapAdTypeIfNeeded reads
    // 0 as not known, so prices from an earlier session do not steer the swap. A missing config
    // counts as not keeping.
    if (!(swap && swap->SavePriceBetweenSession)) {
        _state->LastInterstitialRevenue = 0;
        _state->LastRewardedRevenue = 0;
        RequestSave(false);
    }
    // Clears subscriptions left from an earlier PostLoad, since a doubled handler would count
    // every ad and level twice.
    Unsubscribe();
    EventManager::Subscribe<Events::LevelFinished>(this, QF::Events::Bind(this, &AdvertisementController::OnLevelWon));
    // With no provider yet, the watch subscription is left to Subscribe, which runs when one is
    // created.
    if (_advertisementProvider) {
        EventManager::Subscribe<Events::AdvertisementWatched>(this,
                                                              QF::Events::Bind(this, &AdvertisementController::OnAdShown));
        _watchSubscribed = true;
    }
}

void AdvertisementController::Reset() {
    BaseStateController::Reset();
    // The provider is dropped along with the subscriptions, so a new one has to be created before
    // ads work again.
    if (_advertisementProvider) _advertisementProvider->Destroy();
    _advertisementProvider.reset();
    if (_updater) _updater->Stop();
    Unsubscribe();
}

void AdvertisementController::Subscribe() {
    // The flag keeps the handler from being added twice, whichever of PostLoad and the provider
    // setters comes first.
    if (_watchSubscribed) return;
    EventManager::Subscribe<Events::AdvertisementWatched>(this, QF::Events::Bind(this, &AdvertisementController::OnAdShown));
    _watchSubscribed = true;
}

// Also called when nothing is subscribed, from the first PostLoad and from the destructor. The
// bindings have to name the same object and methods as the ones subscribed.
void AdvertisementController::Unsubscribe() {
    EventManager::Unsubscribe<Events::AdvertisementWatched>(QF::Events::Bind(this, &AdvertisementController::OnAdShown));
    EventManager::Unsubscribe<Events::LevelFinished>(QF::Events::Bind(this, &AdvertisementController::OnLevelWon));
    _watchSubscribed = false;
}

void AdvertisementController::OnAppFocus(bool focus) {
    BaseStateController::OnAppFocus(focus);
    // Checks the daily window at once on return to the app, without waiting for the updater's next
    // tick.
    if (focus) UpdateState();
}

void AdvertisementController::OnAppPause(bool inPause) {
    BaseStateController::OnAppPause(inPause);
    if (_advertisementProvider) _advertisementProvider->OnAppPause(inPause);
}

void AdvertisementController::UpdateState() {
    auto* time = Find<TimeController>(Owner());
    // Without a usable time nothing is touched, so the daily window is neither opened nor closed
    // on a wrong clock value.
    if (!time || !time->IsAvailable()) return;
    const DateTime now = time->InterpolatedTime();
    // MinDate means that no window was ever opened: the first call only opens one and leaves
    // DayInfo alone.
    if (_state->NextRefreshTime != MinDate) {
        if (now <= _state->NextRefreshTime) return;
        // Cleared before the event fires, so listeners that ask for counts already get those of
        // the new day.
        _state->DayInfo = State::AdSessionInfo{};
        OnResetDayInfo.Fire();
    }
    // The next window starts from now, not from the end of the old one: if it ended at 10:00 and
    // the app is opened at 15:00, the next reset is due at 15:00 a day later.
    _state->NextRefreshTime = SaturatingAdd(now, Day);
    RequestSave(false);
}

// Runs for every finished level whatever the result, despite its name; only a win sets the flag
// below.
void AdvertisementController::OnLevelWon(const Events::LevelFinished& finished) {
    if (_state->LevelsPassedSinceLastRewardVideo < INT32_MAX) ++_state->LevelsPassedSinceLastRewardVideo;
    // Opens the interstitials for the current daily window; IsPlacementAvailable refuses them with
    // WaitForFirstWinToday until then.
    if (finished.FinishReason == ::Dozered::Common::LevelFinishReason::LevelWon) _state->DayInfo.AtLeastOneLevelWon = true;
}

// ---- watch accounting -----------------------------------------------------

namespace {

// An impression value as a double: numbers of any width, or a number's text.
std::optional<double> ToDouble(const std::any& value) {
    // The pointer form of any_cast returns null unless the stored type matches exactly, so each
    // type needs its own line and an unlisted one ends in nullopt.
    if (const auto* d = std::any_cast<double>(&value)) return *d;
    if (const auto* f = std::any_cast<float>(&value)) return *f;
    if (const auto* i = std::any_cast<int32_t>(&value)) return *i;
    if (const auto* l = std::any_cast<int64_t>(&value)) return static_cast<double>(*l);
    if (const auto* text = std::any_cast<std::string>(&value)) {
        try {
            size_t used = 0;
            const double parsed = std::stod(*text, &used);
            // The whole text has to be a number: "0.05" is taken, "0.05 USD" is not. Text with no
            // number or one out of range makes stod throw, which ends in nullopt as well.
            if (used == text->size()) return parsed;
        } catch (const std::exception&) {
        }
    }
    return std::nullopt;
}

// Narrow integers are widened to the one integer type used for analytics. A type not listed here
// becomes an empty value, so its key is still sent.
QF::Analytics::AnalyticsValue ToAnalyticsValue(const std::any& value) {
    if (const auto* text = std::any_cast<std::string>(&value)) return *text;
    if (const auto* b = std::any_cast<bool>(&value)) return *b;
    if (const auto* i = std::any_cast<int32_t>(&value)) return static_cast<int64_t>(*i);
    if (const auto* l = std::any_cast<int64_t>(&value)) return *l;
    if (const auto* f = std::any_cast<float>(&value)) return *f;
    if (const auto* d = std::any_cast<double>(&value)) return *d;
    return std::monostate{};
}

void AddImpression(QF::Analytics::AnalyticsProperties& properties, const AdvertisementController::ImpressionData& data) {
    // An impression key replaces a property of the same name that is already there.
    for (const auto& [key, value] : data) properties[key] = ToAnalyticsValue(value);
}

}  // namespace

double AdvertisementController::GetRevenue(const ImpressionData& impressionData) {
    const auto entry = impressionData.find("revenue");
    const auto revenue = entry == impressionData.end() ? std::nullopt : ToDouble(entry->second);
    // The finite check is needed because stod also accepts texts such as "nan" and "inf", and one
    // such value would spoil the lifetime sum for good.
    if (!revenue || !std::isfinite(*revenue)) {
        Log::TraceError(DarividIvuDov::Ads, "AdvertisementController.GetRevenue: the impression has no usable revenue");
        return 0.0;
    }
    return *revenue;
}

// Revenue per thousand shows: a rewarded video that earned 0.02 gives 20. Interstitials are scaled
// by their multiplier, and other kinds give 0.
double AdvertisementController::CalculateEcpmForAdType(AdType kind, double revenue) {
    if (kind == AdType::RewardedVideo) return revenue * 1000.0;
    if (kind == AdType::Interstitial) return revenue * 1000.0 * InterstitialEcpmMultiplier;
    return 0.0;
}

// Revenue steps of 10, 50 and 100 cents: one event per step size crossed.
void AdvertisementController::LogLifetimeRevenue(const ImpressionData& impressionData) {
    // Leaves quietly when there is no revenue at all, so that GetRevenue logs an error only for an
    // entry it cannot read.
    if (impressionData.find("revenue") == impressionData.end()) return;
    const double revenue = GetRevenue(impressionData);
    // No nonzero double is smaller than denorm_min, so this holds for zero alone; the smallest
    // real revenue still counts.
    if (std::abs(revenue) < std::numeric_limits<double>::denorm_min()) return;
    const double old = _state->LifeTimeRevenue;
    _state->LifeTimeRevenue = old + revenue;
    // All three steps compare the same old and new totals, so one ad can send up to three events.
    for (const int64_t step : {10, 50, 100}) TryLogAdRevenueJump(_state->LifeTimeRevenue, old, step);
}

// Compares how many whole steps fit into the totals in cents. From 0.455 to 0.525 the cents go
// from 45 to 52: step 10 moves from 4 to 5 and step 50 from 0 to 1, so both send an event, while
// step 100 stays at 0. A jump over several steps of one size still sends a single event.
void AdvertisementController::TryLogAdRevenueJump(double now, double old, int64_t step) {
    auto bucket = [step](double x) {
        const double cents = std::trunc(x * 100.0);
        // Converting a double outside the range of int64_t is undefined, so the value is clamped
        // to just inside it first.
        const double clamped = std::clamp(cents, -9.2e18, 9.2e18);
        return static_cast<int64_t>(clamped) / step;
    };
    if (bucket(now) == bucket(old)) return;
    // Steps below 100 are named in cents and the rest in dollars, so the step of 100 becomes
    // "ad_revenue_1dollar".
    const std::string name = step < 100 ? "ad_revenue_" + std::to_string(step) + "cents"
                                        : "ad_revenue_" + std::to_string(step / 100) + "dollar";
    ::Dozered::Analytics::AppsflyerWrapper::LogEvent(name);
    LogEvent(name, QF::Analytics::AnalyticsProperties{});
}

void AdvertisementController::UpdatePlayerEcpm(AdType kind, double revenue) {
    const double ecpm = CalculateEcpmForAdType(kind, revenue);
    // Keeps the highest value seen, so a cheaper ad changes nothing and sends no event.
    if (!(ecpm > _state->PlayerEcpm)) return;
    LogEvent("ecpm_updated", {{"result", ecpm}});
    _state->PlayerEcpm = ecpm;
    RequestSave(false);
}

void AdvertisementController::UpdateLastAdCounter(AdType kind) {
    // The saved flag ends the special rule for a player's first interstitial in
    // SwapAdTypeIfNeeded.
    if (kind == AdType::Interstitial && !_state->InterstitialHasEverBeenShown) {
        _state->InterstitialHasEverBeenShown = true;
        RequestSave(false);
    }
    if (kind != AdType::RewardedVideo && kind != AdType::Interstitial) return;
    // Counts the current run of one kind: rewarded, rewarded, interstitial gives 1, 2, 1. Banners
    // were sent away above, so they do not break a run. Unlike the flag, the run is not part of
    // the saved state.
    if (kind == _lastShownAd) {
        if (_rewardedAdSwapCounter < INT32_MAX) ++_rewardedAdSwapCounter;
    } else {
        _lastShownAd = kind;
        _rewardedAdSwapCounter = 1;
    }
}

// A watched ad: its revenue, its counts today and for good, the player's
// eCPM, the last revenue and run of its kind, then its analytics.
void AdvertisementController::OnAdShown(const Events::AdvertisementWatched& watched) {
    const std::string& placement = watched.Source;
    auto bump = [](int32_t& value) {
        if (value < INT32_MAX) ++value;
    };
    // A copy, because the entry below and the analytics change it; a missing impression becomes an
    // empty map.
    ImpressionData impression = watched.ImpressionData ? *watched.ImpressionData : ImpressionData{};
    // Gives every ad in the editor a revenue, so the revenue, eCPM and swap paths can be tried
    // without real ads.
    if (Context::Configs::IsEditor()) impression["revenue"] = 0.09f;
    LogLifetimeRevenue(impression);
    // An ad without a placement name has no counter to raise, yet its revenue, its kind and its
    // analytics are still handled.
    if (!placement.empty()) {
        bump(_state->TotalAdWatchedCount[placement]);
        bump(_state->DayInfo.PlacementUsesCount[placement]);
        bump(_state->DayInfo.AdWatchCount[placement]);
    }
    // Starts the placement's cooldown, which IsPlacementCapped and GetRemainingCooldown measure
    // from this time.
    _state->LastWatchTime[placement] = Now();
    const AdType kind = watched.PlacementType;
    // Every kind is read (a banner without a revenue logs it too); only the
    // two full-screen kinds move the eCPM and the last revenue. The in-house
    // ad system's own ads earn nothing and report no revenue: that is no fault
    // to log on every one of them.
    const bool unpaidHouseAd = watched.IsInternal && impression.find("revenue") == impression.end();
    const double revenue = unpaidHouseAd ? 0.0 : GetRevenue(impression);
    if (kind == AdType::RewardedVideo || kind == AdType::Interstitial) {
        // The eCPM is a maximum over all ads, while the last revenue of the kind is overwritten by
        // each ad, even by zero.
        UpdatePlayerEcpm(kind, revenue);
        (kind == AdType::RewardedVideo ? _state->LastRewardedRevenue : _state->LastInterstitialRevenue) = revenue;
        RequestSave(false);
    }
    UpdateLastAdCounter(kind);
    // Read after the counts went up, so the number sent takes in the ad being reported.
    const int32_t todays = _state->DayInfo.WatchesOf(placement);
    SendViewsAnalytics(placement, kind, todays, impression, watched.IsInternal, watched.Error);
    if (kind == AdType::RewardedVideo) ::Dozered::Analytics::AppsflyerWrapper::LogEvent("ad_rewarded");
    RequestSave(false);
    // Starts the count of finished levels since the last rewarded video again; OnLevelWon raises
    // it.
    if (kind == AdType::RewardedVideo) _state->LevelsPassedSinceLastRewardVideo = 0;
}

void AdvertisementController::SendViewsAnalytics(const std::string& source, AdType kind, int32_t todays,
                                                 ImpressionData impression, bool isInternal,
                                                 const Quillfern::AdSystem::AdError* error) {
    // Only the analytics name is replaced. Lookups below that need the real placement still use
    // source.
    const std::string name = source.empty() ? std::string("N/A") : source;
    impression["ad_placement"] = name;
    auto* context = Context::HearthmereContext::TryInstance();
    auto system = context ? context->Get<::Dozered::Ads::IAdSystem>() : nullptr;
    // The ad system hears of the watch before the feature check, so its counts keep up even while
    // the feature is off.
    if (system && kind == AdType::RewardedVideo) system->TrackThirdPartyRewardedWatched(name);
    if (system && kind == AdType::Interstitial) system->TrackThirdPartyInterstitialWatched(name);
    // Without the ad system this controller refreshes the user properties and sends the event
    // itself. Past this point the ad system sends the events of the full-screen kinds, so sending
    // them here too would double them.
    if (!IsAdSystemEnabled() || !system) {
        SetupUserProperties();
        SendAmplitudeEvent(kind, todays, impression);
        return;
    }
    // The sends below describe mediated ads, so an ad of the in-house system stops here.
    if (isInternal) return;
    if (kind == AdType::RewardedVideo) {
        // The rewards this show granted, not a fresh draw that may differ.
        QF::Analytics::AnalyticsProperties rewardProps;
        // TryShowAd stored these under the real placement name before the show. No entry, or an
        // empty list, means no reward properties.
        const auto granted = _grantedRewards.find(source);
        if (granted != _grantedRewards.end() && !granted->second.empty())
            ::Dozered::Analytics::AnalyticsHelper::LogRewardToProps(&rewardProps, &granted->second);
        ImpressionData properties = impression;
        // Written after the impression's own entries, so a reward property wins when both use one
        // key.
        for (const auto& [key, value] : rewardProps) properties[key] = value;
        system->SendThirdPartyRewardedWatchEvents(name, properties, error);
    } else if (kind == AdType::Banner) {
        // Banners are logged directly because IAdSystem has no call for them.
        QF::Analytics::AnalyticsProperties properties{{"type", std::string("Banner")},
                                                      {"ad_source", std::string("mediation")}};
        AddImpression(properties, impression);
        LogEvent("ad_banner", std::move(properties));
    } else if (kind == AdType::Interstitial) {
        system->SendThirdPartyInterstitialWatchEvents(name, impression, error);
    }
}

void AdvertisementController::SendAmplitudeEvent(AdType kind, int32_t todays, const ImpressionData& impression) {
    QF::Analytics::AnalyticsProperties properties;
    std::string event;
    switch (kind) {
        case AdType::RewardedVideo:
            event = "ad_rewarded_video";
            properties = {{"ad_type", std::string("RewardedVideo")}, {"daily_watch_count", static_cast<int64_t>(todays)}};
            break;
        case AdType::Interstitial:
            event = "ad_interstitial";
            properties = {{"ad_type", std::string("Interstitial")}, {"daily_watch_count", static_cast<int64_t>(todays)}};
            break;
        case AdType::Banner:
            event = "ad_banner";
            properties = {{"type", std::string("Banner")}, {"ad_source", std::string("mediation")}};
            break;
        // A kind without an event of its own is logged as an error and nothing is sent.
        default:
            Log::TraceError(DarividIvuDov::Analytics, "AdvertisementController.SendAmplitudeEvent(): not supported AdType: '" +
                                                          ::Dozered::Common::AdTypeFactory::ConvertToString(kind) + "'");
            return;
    }
    // Added last, so an impression entry with the name of a fixed property replaces it.
    AddImpression(properties, impression);
    LogEvent(event, std::move(properties));
}

// ---- no-ads and stamps ----------------------------------------------------

bool AdvertisementController::IsNoAdsActive() const { return _state->NoAdsEndTime >= Now(); }

bool AdvertisementController::IsEndlessNoAdsActive() const {
    // Compares the time left, not the length granted, so a long period stops counting as endless
    // once it has run down to the threshold. An ended period gives a negative difference and
    // fails.
    return SaturatingDiff(_state->NoAdsEndTime, Now()) > Day * EndlessNoAdsThresholdDays;
}

void AdvertisementController::AddNoAdsTime(QF::Utils::TimeDelta duration) {
    // An endless period is neither extended nor announced, so the event below fires only when time
    // was really added.
    if (IsEndlessNoAdsActive()) return;
    // Adds to whichever is later, now or the current end: with one day left, 3 more days end 4
    // days from now, while an expired period starts afresh from now.
    _state->NoAdsEndTime = SaturatingAdd(std::max(Now(), _state->NoAdsEndTime), ToDuration(duration));
    EventManager::Fire(Events::NoAdsTimeAdded{duration});
}

void AdvertisementController::LogNoAdsShownTime() { _state->NoAdsLastWatchTime = Now(); }

void AdvertisementController::TrySetSponsorAdUnlockedTime(const std::string& placement) {
    // Stamped once: MinDate marks it as not yet set, and the first call at a fitting level fixes
    // the time for good.
    if (!IsPlacementAvailableForCurrentLevel(placement) || _state->SponsorAdUnlockedTime != MinDate) return;
    _state->SponsorAdUnlockedTime = Now();
    RequestSave(false);
}

void AdvertisementController::TryLogAdShopOpening() {
    // Part of DayInfo, so it goes back to its default with the daily reset.
    if (!_state->DayInfo.ShownShopByAd) _state->DayInfo.ShownShopByAd = true;
}

void AdvertisementController::ForceSetPlayerEcpm(double value) {
    // Takes the value as it is, even a lower one, unlike UpdatePlayerEcpm, which only raises it.
    _state->PlayerEcpm = value;
    RequestSave(false);
}

void AdvertisementController::SaveAdSystemState(const std::string& json) {
    // The text is stored without being looked into; PostLoad gives it back to the ad system on the
    // next load.
    _state->AdSystemState = json;
    RequestSave(true);
}

bool AdvertisementController::IsAdSystemEnabled() const {
    // A missing features config counts as off; in the editor the ad system is on regardless.
    return (_featuresConfig && _featuresConfig->Features && _featuresConfig->Features->AdSystem) ||
           Context::Configs::IsEditor();
}

int32_t AdvertisementController::TotalAdWatchedCount() const {
    // After the migration the ad system's count is the one that holds. Until then the sum of the
    // local counts is used, which is also what TryMigrateUserProperties hands over.
    if (IsAdSystemEnabled() && _state->IsUserPropertiesMigrated) {
        auto* context = Context::HearthmereContext::TryInstance();
        if (context && context->Get<::Dozered::Ads::IAdSystem>()) return context->Get<::Dozered::Ads::IAdSystem>()->TotalAdWatchedCount();
    }
    int64_t sum = 0;
    for (const auto& [name, count] : _state->TotalAdWatchedCount) sum += count;
    return SumCapped(sum);
}

int32_t AdvertisementController::TotalAdInterstitialWatchedCount() const {
    if (IsAdSystemEnabled() && _state->IsUserPropertiesMigrated) {
        auto* context = Context::HearthmereContext::TryInstance();
        if (context && context->Get<::Dozered::Ads::IAdSystem>()) return context->Get<::Dozered::Ads::IAdSystem>()->TotalAdInterstitialWatchedCount();
    }
    // Goes by the placements' configured kind, so a count whose placement is no longer in the
    // config is left out.
    return GetAdWatchCount(AdType::Interstitial);
}

void AdvertisementController::SetupUserProperties() {
    // With the ad system on, the three properties are not set here; the old counts are only passed
    // over to it.
    if (IsAdSystemEnabled()) {
        TryMigrateUserProperties();
        return;
    }
    SetUserProperty("ad_watched", static_cast<int64_t>(TotalAdWatchedCount()));
    SetUserProperty("ad_interstitial_watched", static_cast<int64_t>(TotalAdInterstitialWatchedCount()));
    SetUserProperty("player_ecpm", _state->PlayerEcpm);
}

void AdvertisementController::TryMigrateUserProperties() {
    if (_state->IsUserPropertiesMigrated) return;
    auto* context = Context::HearthmereContext::TryInstance();
    auto system = context ? context->Get<::Dozered::Ads::IAdSystem>() : nullptr;
    // The flag stays unset without an ad system, so a later call tries again.
    if (!system) return;
    // Both are read while the flag is still false and therefore come from the local counts.
    // Whatever is not an interstitial goes over as rewarded: 100 in total with 30 interstitials is
    // passed as 30 and 70.
    const int32_t interstitials = TotalAdInterstitialWatchedCount();
    const int32_t total = TotalAdWatchedCount();
    system->MigrateUserProperties(interstitials, total - interstitials, 0);
    // Saved by force, since losing the flag would pass the same counts on again at the next start.
    _state->IsUserPropertiesMigrated = true;
    RequestSave(true);
}

// ---- the decision ---------------------------------------------------------

const Config::PlacementInfo* AdvertisementController::GetPlacementInfo(const std::string& placement) const {
    // Null for a placement that is not in the config or while no config has arrived; the pointer
    // belongs to the config.
    return _adsConfig ? _adsConfig->FindPlacement(placement) : nullptr;
}

const Config::InterstitialInsteadOfReward* AdvertisementController::SwapSettings() const {
    // Null stands for any missing level of the config, and callers then use their own defaults.
    if (!_adsConfig || !_adsConfig->Behavior) return nullptr;
    return _adsConfig->Behavior->InterstitialInsteadOfRewardInfo.get();
}

bool AdvertisementController::IsPlacementAvailable(const std::string& placement) const {
    const auto* info = GetPlacementInfo(placement);
    return info && IsPlacementAvailable(*info);
}

bool AdvertisementController::IsPlacementAvailable(const Config::PlacementInfo& info) const {
    // For callers that need only yes or no; the rules are all in the overload with the reason.
    AdSkippedReason reason;
    return IsPlacementAvailable(info, reason);
}

bool AdvertisementController::IsPlacementEnabled(const Config::PlacementInfo& info, AdSkippedReason& reason) const {
    // The test mode gets past the config switch for interstitials only; other kinds still need to
    // be enabled.
    const bool testInterstitial = info.Type == AdType::Interstitial && InterstitialsTestMode;
    if (!info.Enabled && !testInterstitial) {
        reason = AdSkippedReason::PlacementDisabledInConfigs;
        return false;
    }
    reason = AdSkippedReason::None;
    return true;
}

bool AdvertisementController::IsPlacementAvailable(const Config::PlacementInfo& info, AdSkippedReason& reason) const {
    // The first rule that fails sets the reason, so the order of the checks decides what analytics
    // report when several would fail.
    auto fail = [&reason](AdSkippedReason why) {
        reason = why;
        return false;
    };
    if (!AdvertisementAvailable()) return fail(AdSkippedReason::PlacementAdNotAvailable);
    if (!IsPlacementEnabled(info, reason)) return false;
    const auto* progress = Find<ProgressController>(Owner());
    // A missing progress controller counts as no finished level.
    if (info.ProgressLevel && !Passes(info.ProgressLevel, progress ? progress->FinishedLevelsCount() : 0))
        return fail(AdSkippedReason::PlacementDisabledForCurrentLevel);
    const auto* purchases = Find<PurchasesController>(Owner());
    // Payers are spared rewarded placements unless the placement asks for them. The rule goes by
    // the configured kind, so interstitial placements are not affected by it.
    if (info.Type == AdType::RewardedVideo && purchases && purchases->IsPayer() && !info.ShowForPayer)
        return fail(AdSkippedReason::PlacementDisabledForPayers);
    const bool testInterstitial = info.Type == AdType::Interstitial && InterstitialsTestMode;
    // The interstitial test mode also skips the country filter, so it works from anywhere; the
    // rules below still hold.
    if (!testInterstitial) {
        const auto* geo = Find<GeoInformationController>(Owner());
        if (!info.CountryFilter.IsCountryAllowed(geo ? geo->UserCountryCode() : std::string()))
            return fail(AdSkippedReason::PlacementDisabledForCurrentCountry);
    }
    if (info.PlayerBookings) {
        const float spent = purchases ? purchases->TotalMoneySpent() : 0.0f;
        // Conditions compare whole numbers, so 9.99 counts as 9 and does not pass "greater than
        // 9". A value that is not finite counts as 0, and the clamp keeps the cast below within
        // range.
        const auto whole = std::isfinite(spent) ? std::clamp<double>(std::trunc(spent), INT32_MIN, INT32_MAX) : 0.0;
        if (!Passes(info.PlayerBookings, static_cast<int32_t>(whole)))
            return fail(AdSkippedReason::PlacementDisabledByTotalIapMoneySpend);
    }
    if (info.EnergyAmount) {
        const auto* energy = Find<EnergyController>(Owner());
        if (!Passes(info.EnergyAmount, energy ? energy->EnergyAmount() : 0))
            return fail(AdSkippedReason::PlacementNotAvailableForEnergyAmount);
    }
    // Uses the number of days that PostLoad worked out.
    if (info.DaysSinceLastPlayed && !Passes(info.DaysSinceLastPlayed, _daysSinceLastPlayed))
        return fail(AdSkippedReason::PlacementDisabledByLastPlayDate);
    if (info.HoursSinceFirstLaunch) {
        const auto* session = Find<SessionController>(Owner());
        const auto since = session ? SaturatingDiff(Now(), session->InstallDate()) : Duration::zero();
        // Whole hours cut toward zero: 90 minutes after the install count as 1. Without a session
        // controller the time is zero.
        const auto hours = std::chrono::duration_cast<std::chrono::hours>(since).count();
        if (!Passes(info.HoursSinceFirstLaunch, static_cast<int32_t>(std::clamp<int64_t>(hours, INT32_MIN, INT32_MAX))))
            return fail(AdSkippedReason::PlacementDisabledByHoursSinceFirstLaunch);
    }
    if (info.Type == AdType::Interstitial && !_state->DayInfo.AtLeastOneLevelWon)
        return fail(AdSkippedReason::WaitForFirstWinToday);
    // Checks the placement's configured kind, so a rewarded placement passes during a no-ads
    // period.
    if (info.Type == AdType::Interstitial && IsNoAdsActive()) return fail(AdSkippedReason::PlacementDisabledByNoAds);
    reason = AdSkippedReason::None;
    return true;
}

bool AdvertisementController::IsPlacementCapped(const std::string& name) const {
    const auto* info = GetPlacementInfo(name);
    // An unknown placement is not capped here; CanShowAd refuses it by its own reason.
    if (!info) return false;
    // Two limits work together: the daily number of uses here and the wait since the last watch
    // below.
    if (_state->DayInfo.IsPlacementCapped(name, info->DailyLimit)) return true;
    const auto last = _state->LastWatchTime.find(name);
    if (last == _state->LastWatchTime.end()) return false;
    const int32_t n = _state->DayInfo.UsesOf(name);
    // The wait belongs to the use already made, hence n - 1: after 2 uses today it is
    // GetInterval(1). Once exactly that time has passed the placement is free again.
    return SaturatingDiff(Now(), last->second) < ToDuration(info->GetInterval(n - 1));
}

bool AdvertisementController::CanShowAd(const std::string& placement, AdSkippedReason& reason) const {
    const auto* info = GetPlacementInfo(placement);
    // May be Unknown when neither kind is ready; the provider is then asked about Unknown further
    // down.
    const AdType kind = GetAvailableAdType(placement);
    if (!info) {
        reason = AdSkippedReason::InternalErrorPlacementInfoNotFound;
        return false;
    }
    // The reason is already filled in by the failing rule.
    if (!IsPlacementAvailable(*info, reason)) return false;
    const bool capped = IsPlacementCapped(placement);
    const bool notReady = !_advertisementProvider || !_advertisementProvider->CanShowAd(kind, placement);
    const auto* progress = Find<ProgressController>(Owner());
    // The level count has to be the same measure that LogAdWatchedLevel stores, the total of
    // completed levels, not the finished levels used by the placement rules.
    const bool levelsOk = _state->DayInfo.CheckLevelsPerImpression(
        placement, progress ? progress->TotalCompletedLevelsCount() : 0, info->LevelsPerImpression);
    // When several checks fail, the cap is named before readiness and readiness before the level
    // rule: a placement that is both capped and not loaded reports AdWatchCountCapped.
    if (capped)
        reason = AdSkippedReason::AdWatchCountCapped;
    else if (notReady)
        reason = AdSkippedReason::AdNotReadyYet;
    else if (!levelsOk)
        reason = AdSkippedReason::AdLevelPerImpressionsCheckFailed;
    else
        reason = AdSkippedReason::None;
    return reason == AdSkippedReason::None;
}

// The player asked for this ad: a rewarded request falls back to an
// interstitial even while a no-ads period runs (that period holds back only the
// interstitials the game starts on its own).
AdvertisementController::AdType AdvertisementController::GetAvailableAdType(const std::string& placement) const {
    const auto* info = GetPlacementInfo(placement);
    // Unknown also stands for a missing placement or provider, so callers cannot tell these from
    // an ad that is not loaded.
    if (!info || !_advertisementProvider) return AdType::Unknown;
    if (info->Type != AdType::RewardedVideo) return info->Type;
    // The rewarded video is asked first, so the interstitial is only a substitute here; choosing
    // it by price is left to SwapAdTypeIfNeeded.
    if (_advertisementProvider->CanShowAd(AdType::RewardedVideo, placement)) return AdType::RewardedVideo;
    if (_advertisementProvider->CanShowAd(AdType::Interstitial, placement)) return AdType::Interstitial;
    return AdType::Unknown;
}

AdvertisementController::AdType AdvertisementController::SwapAdTypeIfNeeded(AdType proposed, const std::string& placementName) const {
    // Only a rewarded video can be swapped. An interstitial that is already the substitute stays
    // one.
    if (proposed != AdType::RewardedVideo) return proposed;
    const bool switchOn = _featuresConfig && _featuresConfig->Features &&
                          _featuresConfig->Features->ShowInterstitialInsteadOfReward;
    // An interstitial that is not ready ends the matter, so a swap cannot turn an ad that can be
    // shown into one that cannot.
    if (!switchOn || !_advertisementProvider ||
        !_advertisementProvider->CanShowAd(AdType::Interstitial, placementName))
        return AdType::RewardedVideo;
    const auto* swap = SwapSettings();
    // Without swap settings the maximum run is 0, which the counter always reaches, so the kinds
    // simply alternate as long as the feature is on.
    const int32_t firstSwapMaxLevel = swap ? swap->FirstInterstitialSwapMaxLevel : 0;
    const int32_t maxRun = swap ? swap->MaxShowCountUntilSwap : 0;
    const double minPriceDiff = swap ? swap->MinPriceDiff : 0.0;
    const auto* progress = Find<ProgressController>(Owner());
    const int32_t finished = progress ? progress->FinishedLevelsCount() : 0;
    // A player who has not yet seen an interstitial gets one in place of a reward video while
    // below the configured level. With the default of 0 this does not apply.
    if (!_state->InterstitialHasEverBeenShown && finished < firstSwapMaxLevel) return AdType::Interstitial;
    // After a full run of one kind the other is due: with a maximum of 3, three rewarded videos in
    // a row lead to an interstitial, and three interstitials to a rewarded video. This goes before
    // any price comparison.
    if (_rewardedAdSwapCounter >= maxRun)
        return _lastShownAd == AdType::RewardedVideo ? AdType::Interstitial : AdType::RewardedVideo;
    const double interstitial = _state->LastInterstitialRevenue;
    const double rewarded = _state->LastRewardedRevenue;
    // Zero means that no price of that kind is known, and then the rewarded video stays.
    if (interstitial != 0 && rewarded != 0) {
        // The interstitial wins when it paid more or nearly as much. With a minimum difference of
        // 0.1, 0.019 against 0.02 differs by 0.05 and gives the interstitial, while 0.01 against
        // 0.02 differs by 0.5 and gives the rewarded video.
        if (interstitial > rewarded || std::abs(interstitial / rewarded - 1.0) < minPriceDiff) return AdType::Interstitial;
        return AdType::RewardedVideo;
    }
    return AdType::RewardedVideo;
}

bool AdvertisementController::TryShowAd(const std::string& placementName, AdFinishCallback onFinish) {
    // Outside production the test mode reports a finished ad at once. No provider is needed, and
    // nothing is counted or logged.
    if (!Context::Configs::IsProd() && SkipAdsTestMode) {
        if (onFinish) onFinish(placementName, true);
        return true;
    }
    const auto* info = GetPlacementInfo(placementName);
    if (!info) return false;
    AdSkippedReason reason;
    if (!CanShowAd(placementName, reason)) {
        // Logged with the configured kind, so a refused rewarded placement leaves no skip event
        // even if an interstitial could have stood in.
        TryLogAdSkipped(info->Type, placementName, reason);
        return false;
    }
    // The skip is used up only by an interstitial that could have been shown; one refused above
    // leaves the flag set for a later request.
    if (info->Type == AdType::Interstitial && _skipNextInterstitial) {
        _skipNextInterstitial = false;
        TryLogAdSkipped(info->Type, placementName, AdSkippedReason::SkippedByPreviousRewardAd);
        return false;
    }
    if (!_advertisementProvider) {
        TryLogAdSkipped(info->Type, placementName, AdSkippedReason::InternalErrorAdProviderNotFound);
        return false;
    }
    // Set only after all refusals, so a request that shows nothing does not cost the player's next
    // interstitial.
    if (info->SkipNextInterstitial) _skipNextInterstitial = true;
    // The uses before this show choose the reward pool, so the first ad of the day draws from the
    // first pool.
    const int32_t uses = _state->DayInfo.UsesOf(placementName);
    Rewards::RewardItemList rewards;
    if (const auto drawn = GetPlacementReward(placementName, uses)) {
        const Config::RewardItemInfoList infos(drawn->begin(), drawn->end());
        rewards = RewardsController::ConvertRewardInfosToRewardItems(&infos, "ads");
    }
    // First what is ready, then the swap rules; from here on the kind may differ from info->Type.
    const AdType kind = SwapAdTypeIfNeeded(GetAvailableAdType(placementName), placementName);
    LogAdStart(kind, placementName);
    // Stored before the show, because the watch may be reported from inside it and
    // SendViewsAnalytics reads the rewards from here.
    _grantedRewards[placementName] = rewards;
    // The show may report back at once: the start is counted before it, and
    // nothing of the placement is read after it.
    auto& started = _state->TotalAdWatchStartCount[placementName];
    if (started < INT32_MAX) ++started;
    // True means that the show was handed to the provider, not that the ad was watched; the result
    // comes through onFinish.
    _advertisementProvider->ShowAd(kind, std::move(onFinish), placementName, rewards);
    return true;
}

bool AdvertisementController::IsPlacementAvailableForCurrentLevel(const std::string& placement) const {
    const auto* info = GetPlacementInfo(placement);
    if (!info) return false;
    const auto* progress = Find<ProgressController>(Owner());
    // Looks at the level rule alone, whether or not the placement is enabled or an ad is ready. No
    // rule means that it is available.
    return Passes(info->ProgressLevel, progress ? progress->FinishedLevelsCount() : 0);
}

bool AdvertisementController::IsAvailableAnyInterstitial() const {
    if (!_adsConfig) return false;
    // Asks the placement rules only; caps and readiness of an ad are not part of the answer.
    return std::any_of(_adsConfig->Placements.begin(), _adsConfig->Placements.end(), [this](const Config::PlacementInfo& info) {
        return info.Type == AdType::Interstitial && IsPlacementAvailable(info);
    });
}

int32_t AdvertisementController::GetMinLevelWithAd(AdType kind) const {
    // INT32_MAX is the answer when no placement of this kind exists, meaning that no level has
    // one.
    int32_t best = INT32_MAX;
    if (!_adsConfig) return best;
    for (const auto& info : _adsConfig->Placements) {
        if (info.Type != kind) continue;
        const auto& level = info.ProgressLevel;
        // No rule or an upper bound lets the placement show from the start, and nothing can be
        // lower than 0, so the search ends.
        if (!level || level->Condition == ConditionType::LessEquals || level->Condition == ConditionType::Less) return 0;
        // "Greater than 5" first holds at 6, hence the plus one, which is left out at INT32_MAX to
        // avoid an overflow. The other conditions count from their own value.
        const int32_t contribution =
            level->Condition == ConditionType::Greater ? (level->Value == INT32_MAX ? INT32_MAX : level->Value + 1)
                                                       : level->Value;
        best = std::min(best, contribution);
    }
    return best;
}

// ---- counts and times -----------------------------------------------------

int32_t AdvertisementController::GetRemainingAdCount(const std::string& placement) const {
    const auto* info = GetPlacementInfo(placement);
    if (!info) return 0;
    // With a limit of 5, 3 uses leave 2 and 6 uses leave 0. A negative limit also gives 0, since
    // the upper bound is kept from dropping below the lower one.
    const int64_t left = static_cast<int64_t>(info->DailyLimit) - _state->DayInfo.UsesOf(placement);
    return static_cast<int32_t>(std::clamp<int64_t>(left, 0, std::max(0, info->DailyLimit)));
}

// The interval after the next use (n), one further than the cap's (n - 1): the
// button shows the wait that will follow the use it offers.
Duration AdvertisementController::GetRemainingCooldown(const std::string& placementName) const {
    if (placementName.empty()) return Duration::zero();
    const auto* info = GetPlacementInfo(placementName);
    if (!info) return Duration::zero();
    const int32_t n = _state->DayInfo.UsesOf(placementName);
    const auto last = _state->LastWatchTime.find(placementName);
    const DateTime lastWatch = last == _state->LastWatchTime.end() ? MinDate : last->second;
    // A placement not watched yet counts from MinDate, which puts the end of its interval far in
    // the past.
    const DateTime intervalEnd = SaturatingAdd(lastWatch, ToDuration(info->GetInterval(n)));
    // The wait runs to the interval's end only if that comes before the daily reset and uses are
    // left. Watched at 12:00 with 30 minutes to wait and a reset at 20:00, it shows 20 minutes at
    // 12:10, but 7 hours 50 minutes when no use is left.
    const DateTime end = intervalEnd <= _state->NextRefreshTime && GetRemainingAdCount(placementName) > 0
                             ? intervalEnd
                             : _state->NextRefreshTime;
    const DateTime now = Now();
    // An end that has passed gives zero, so callers do not see a negative wait.
    return now > end ? Duration::zero() : SaturatingDiff(end, now);
}

std::optional<Config::WeightedRewardList> AdvertisementController::GetPlacementReward(const std::string& placementName,
                                                                                      int32_t level) const {
    if (placementName.empty()) return std::nullopt;
    const auto* info = GetPlacementInfo(placementName);
    if (!info || info->Pools.empty()) return std::nullopt;
    // A level of -1 asks for the pool of the next use today.
    if (level == -1) level = _state->DayInfo.UsesOf(placementName);
    // Uses beyond the last pool stay on it: with 3 pools, level 5 takes index 2. Other negative
    // levels take the first pool, and the empty list was turned away above, so size() - 1 cannot
    // wrap.
    const size_t index = level < 0 ? 0 : std::min(static_cast<size_t>(level), info->Pools.size() - 1);
    // A call may draw a different reward than the one before, so whoever grants it has to keep
    // this result, as TryShowAd does.
    return info->Pools[index].GetRewards();
}

int32_t AdvertisementController::GetPlacementDailyWatchCount(const std::string& placement) const {
    return _state->DayInfo.WatchesOf(placement);
}

int32_t AdvertisementController::GetPlacementDailyUseCount(const std::string& placement) const {
    // OnAdShown raises uses and watches together. The cooldown, the remaining count and the reward
    // pool go by the uses, the analytics by the watches.
    return _state->DayInfo.UsesOf(placement);
}

int32_t AdvertisementController::GetPlacementTotalWatchCount(const std::string& placement) const {
    return GetAdWatchCount(placement);
}

int32_t AdvertisementController::GetAdWatchCount(AdType kind) const {
    int64_t sum = 0;
    for (const auto& [name, count] : _state->TotalAdWatchedCount) {
        const auto* info = GetPlacementInfo(name);
        // Counts by the placement's configured kind, not by what was shown: an interstitial that
        // stood in for a rewarded video adds to the rewarded count. Names missing from the config
        // add nothing.
        if (info && info->Type == kind) sum += count;
    }
    return SumCapped(sum);
}

int32_t AdvertisementController::GetAdWatchCount(const std::string& placementName) const {
    // Uses find because the index operator would add an entry for a name that was only asked
    // about.
    const auto it = _state->TotalAdWatchedCount.find(placementName);
    return it == _state->TotalAdWatchedCount.end() ? 0 : it->second;
}

int32_t AdvertisementController::GetAdWatchStartCount(AdType kind) const {
    int64_t sum = 0;
    for (const auto& [name, count] : _state->TotalAdWatchStartCount) {
        const auto* info = GetPlacementInfo(name);
        // Same grouping as for the watches, so starts and watches of one kind can be compared.
        if (info && info->Type == kind) sum += count;
    }
    return SumCapped(sum);
}

AdvertisementController::DateTime AdvertisementController::GetLastWatchTime(AdType kind) const {
    // MinDate is the answer when no placement of this kind was watched, and it is earlier than any
    // real time.
    DateTime latest = MinDate;
    for (const auto& [name, time] : _state->LastWatchTime) {
        const auto* info = GetPlacementInfo(name);
        if (info && info->Type == kind) latest = std::max(latest, time);
    }
    return latest;
}

void AdvertisementController::LogAdWatchedLevel(const std::string& source) {
    const auto* progress = Find<ProgressController>(Owner());
    // CanShowAd compares this stamp with the current total through CheckLevelsPerImpression. It
    // lies in DayInfo, so the daily reset clears it.
    _state->DayInfo.LastWatchLevel[source] = progress ? progress->TotalCompletedLevelsCount() : 0;
}

void AdvertisementController::TryLogAdSkipped(AdType kind, const std::string& placementName,
                                              AdSkippedReason reason) const {
    // Callers pass every refusal; the filter for the one kind that has a skip event is here.
    if (kind != AdType::Interstitial) return;
    LogEvent("ad_interstitial_skipped",
             {{"ad_placement", placementName}, {"error_code", std::string(Ads::AdSkippedReasonName(reason))}});
}

void AdvertisementController::LogAdStart(AdType kind, const std::string& placementName) const {
    // The event names the kind that is really started, after any swap, while the two properties
    // below group the starts by the placements' configured kind.
    if (kind == AdType::Interstitial) LogEvent("ad_interstitial_started", {{"ad_placement", placementName}});
    if (kind == AdType::RewardedVideo) LogEvent("ad_rewarded_video_started", {{"source", placementName}});
    SetUserProperty("ad_rewarded_started", static_cast<int64_t>(GetAdWatchStartCount(AdType::RewardedVideo)));
    SetUserProperty("ad_interstitial_started", static_cast<int64_t>(GetAdWatchStartCount(AdType::Interstitial)));
}

// ---- the provider ---------------------------------------------------------

bool AdvertisementController::AdvertisementAvailable() const {
    // The feature switch, the provider and its initialisation all have to be in place;
    // IsProviderInitialized leaves the switch out.
    const bool switchOn = _featuresConfig && _featuresConfig->Features && _featuresConfig->Features->Advertisement;
    return switchOn && _advertisementProvider && _advertisementProvider->IsInitialized();
}

bool AdvertisementController::IsProviderInitialized() const {
    return _advertisementProvider && _advertisementProvider->IsInitialized();
}

bool AdvertisementController::IsRewardedVideosAvailable() const {
    return _advertisementProvider && _advertisementProvider->IsRewardedVideoAvailable();
}

bool AdvertisementController::IsInterstitialReady() const {
    return _advertisementProvider && _advertisementProvider->IsInterstitialReady();
}

AdvertisementController::ProviderChoice AdvertisementController::ChooseAdProvider(bool useFake,
                                                                                  bool isMobileRuntimePlatform) {
    // The fake wins over the platform, so it can be used on a phone as well.
    if (useFake) return ProviderChoice::FakeWrapper;
    return isMobileRuntimePlatform ? ProviderChoice::MediationWrapper : ProviderChoice::AdSystemOnly;
}

std::unique_ptr<AdvertisementController::IAdvertisementProvider> AdvertisementController::CreateAdProvider(bool useFake) {
    using namespace ::Dozered::Ads;
    // The result is a new provider that has not been initialised; TryInitializeAdaptersAsync does
    // that.
    switch (ChooseAdProvider(useFake, QF::Utils::PlatformDetector::IsMobileRuntimePlatform())) {
        case ProviderChoice::FakeWrapper: return AdProviderFactory::CreateAdProvider<FakeAdProvider>();
        case ProviderChoice::MediationWrapper: return AdProviderFactory::CreateAdProvider<AppLovinAdvertisementProvider>();
        case ProviderChoice::AdSystemOnly: break;
    }
    // Off the phones there is no mediation SDK: the in-house ads alone.
    return std::make_unique<AdSystemAdvertisementProvider>();
}

void AdvertisementController::TryCreateAdvertisementProvider() {
    // An existing provider is kept, so this can be called repeatedly.
    if (_advertisementProvider) return;
    _advertisementProvider = CreateAdProvider(Context::Configs::IsEditor());
    // PostLoad may have run without a provider and skipped this subscription.
    Subscribe();
}

void AdvertisementController::SetProviderForTests(std::unique_ptr<IAdvertisementProvider> provider) {
    // The old provider is shut down before the new one takes its place, so the two are not active
    // side by side.
    if (_advertisementProvider) _advertisementProvider->Destroy();
    _advertisementProvider = std::move(provider);
    Subscribe();
}

engine::Task<> AdvertisementController::TryInitializeAdaptersAsync() {
    if (!_advertisementProvider) TryCreateAdvertisementProvider();
    if (!_advertisementProvider) {
        Log::TraceError(DarividIvuDov::Ads,
                        "Something went wrong. Advertisement provider is null even after trying to create it. Ad "
                        "initialization was skipped.");
        co_return;
    }
    // A finished initialisation is not repeated, which makes later calls harmless.
    if (_advertisementProvider->IsInitialized()) co_return;
    // The task is held in a local, so it lives in this coroutine's frame until the awaited
    // initialisation is done.
    auto init = _advertisementProvider->Init();
    co_await init;
}

void AdvertisementController::TryLoadInterstitial() {
    if (!_advertisementProvider) return;
    // For a provider that wraps a mediated one, ready may only mean that the in-house side has an
    // ad. Loading is skipped only if the mediated side is ready as well or there is none.
    if (_advertisementProvider->IsInterstitialReady()) {
        const auto* wrapper = dynamic_cast<const ::Dozered::Ads::IAdvertisementProviderWrapper*>(_advertisementProvider.get());
        const auto* mediated = wrapper ? wrapper->ThirdPartyProvider() : nullptr;
        if (!mediated || mediated->IsInterstitialReady()) return;
    }
    _advertisementProvider->LoadInterstitial();
    // Set only when a load was really passed on, and not set back here.
    IsLoadInterstitialCalled = true;
}

void AdvertisementController::ResetAdCallbacks() {
    // Clears the provider's state but keeps the provider, so ads can go on afterwards.
    if (_advertisementProvider) _advertisementProvider->ClearState();
}

void AdvertisementController::Cheat_SelectAdProvider(bool useFake) {
    // The old provider is destroyed even if the new choice is of the same type, so anything it had
    // loaded is lost.
    if (_advertisementProvider) _advertisementProvider->Destroy();
    _advertisementProvider = CreateAdProvider(useFake);
    // The chosen provider stands in for the one the controller would have
    // built, which is what hears the watched ads: without this a provider
    // chosen while none was listening (after a reset, or before the first
    // one was built) would leave every ad it shows uncounted.
    Subscribe();
}

}  // namespace Dozered::Core::Controller
