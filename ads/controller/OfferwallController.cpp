/*
 * Decides when the Tapjoy offerwall is open to the player, connects the SDK, shows the wall and
 * turns the currency earned there into pending game rewards. Progress, purchase and ad events each
 * try to connect, and IsEnabled guards that attempt as well as showing and receiving. The SDK work
 * runs in coroutines over one wrapper, chosen at construction, and one cancellation source that
 * Reset and the destructor cancel. A flow can outlive the controller, so after an await it checks
 * a weak reference to _alive before it touches a member again. Flags keep a second connect, show
 * or conversion from running beside the first.
 */
#include "ads/controller/OfferwallController.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "ads/controller/AdvertisementController.h"
#include "ads/offerwall/FakeTapjoyWrapper.h"
#include "ads/offerwall/OfferwallWaits.h"
#include "ads/offerwall/TapjoyWrapper.h"
#include "analytics/client/AnalyticsEvents.h"
#include "analytics/client/GameAnalytics.h"
#include "config/access/VevovivOrididOdariv.h"
#include "config/codecs/CurrencyType.h"
#include "config/model/OfferwallConfig.h"
#include "core/common/InternetWatcher.h"
#include "core/context/Configs.h"
#include "core/controller/StateJson.h"
#include "core/controller/TimeController.h"
#include "core/events/AdEvents.h"
#include "ads/provider/AdvertisementWatched.h"
#include "core/events/LevelEvents.h"
#include "core/events/ShopEvents.h"
#include "ui/windows/WindowEvents.h"
#include "core/state/GameState.h"
#include "economy/controller/RewardsController.h"
#include "foundation/events/EventManager.h"
#include "foundation/logging/Log.h"
#include "foundation/util/TimeSpan.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/CommonWindowsHelper.h"
#include "ui/windows/WindowController.h"
#include "progress/controller/ProgressController.h"
#include "shop/controller/PurchasesController.h"
#include "values/DarividIvuDov.h"
#include "values/RewardsTrack.h"

namespace Dozered::Core::Controller::State {

namespace Json = StateJson;

void to_json(nlohmann::ordered_json& json, const OfferwallControllerState& state) {
    to_json(json, static_cast<const BaseState&>(state));
    json["NoticeWindowLastShowTime"] = Json::Date(state.NoticeWindowLastShowTime);
    json["OfferwallLastShowTime"] = Json::Date(state.OfferwallLastShowTime);
    json["TapjoyRewardsReceivedCount"] = state.TapjoyRewardsReceivedCount;
    json["TotalTapjoyRevenue"] = Json::Float(state.TotalTapjoyRevenue);
}

void from_json(const nlohmann::ordered_json& json, OfferwallControllerState& state) {
    using Record = OfferwallControllerState;
    // Absent fields fall back to the defaults of a new record, so a save without offerwall data
    // reads as never shown and nothing earned.
    state = Record{};
    from_json(json, static_cast<BaseState&>(state));
    state.NoticeWindowLastShowTime = Json::ReadDate(json, "NoticeWindowLastShowTime").value_or(Record::MinDate);
    state.OfferwallLastShowTime = Json::ReadDate(json, "OfferwallLastShowTime").value_or(Record::MinDate);
    state.TapjoyRewardsReceivedCount = Json::ReadInt(json, "TapjoyRewardsReceivedCount").value_or(0);
    const float revenue = Json::ReadFloat(json, "TotalTapjoyRevenue").value_or(0.0f);
    // The total is only ever added to, so a NaN or infinity let in here would stick in each later
    // save and analytics value.
    state.TotalTapjoyRevenue = std::isfinite(revenue) ? revenue : 0.0f;
}

}  // namespace Dozered::Core::Controller::State

namespace Dozered::Core::Controller::Offerwall {

using QF::Events::EventManager;
using QF::Utils::Logger::Log;
using Rewards::RewardsTrack;

namespace {

// One flag for the whole process, created on first use and returned by reference so that the
// setter can write it.
bool& SimulatedFlag() {
    static bool simulated = false;
    return simulated;
}

// Clears a flag however the flow that set it ends: done, failed or destroyed.
class FlagScope {
public:
    // Raises the flag at construction, so the scope must be created before the first await of the
    // flow that it guards; otherwise a second call could slip in between.
    FlagScope(bool& flag, std::weak_ptr<bool> alive) : _flag(&flag), _alive(std::move(alive)) { flag = true; }
    ~FlagScope() {
        // The flag is a member of the controller, so writing it after the controller is gone would
        // touch freed memory.
        if (!_alive.expired()) *_flag = false;
    }
    // A copy would lower the flag when it is destroyed, while the original flow is still running.
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool* _flag;
    std::weak_ptr<bool> _alive;
};

// Whether at least `span` has passed from `since` to `now`; "never" is long ago.
bool HasPassed(std::chrono::system_clock::time_point since, std::chrono::system_clock::time_point now,
               QF::Utils::TimeSpan span) {
    // MinDate marks an event that has not happened, so the wait counts as over.
    if (since == State::OfferwallControllerState::MinDate) return true;
    using Ticks = QF::Utils::TimeSpan;
    const int64_t from = std::chrono::duration_cast<Ticks>(since.time_since_epoch()).count();
    const int64_t to = std::chrono::duration_cast<Ticks>(now.time_since_epoch()).count();
    int64_t elapsed = 0;
    // A stored time so far off that the gap does not fit is as good as long ago (or far ahead).
    if (__builtin_sub_overflow(to, from, &elapsed)) return to > from;
    // Reaching the span exactly is enough: with a start at 10:00 and a span of two hours, 11:59
    // fails and 12:00 passes. A start later than now gives a negative gap, which fails for a span
    // of zero or more.
    return elapsed >= span.count();
}

void RequestSave() {
    // Without a live GameState the request is dropped and the change stays in memory only.
    if (auto* state = Core::State::GameState::Instance()) state->Save(false);
}

}  // namespace

// The order of the checks matters. The editor gets the fake wrapper whatever the platform, and an
// unsupported platform gets the stub even when simulation is switched on; the switch only decides
// between fake and SDK on a supported device.
OfferwallController::WrapperChoice OfferwallController::ChooseWrapper(bool isEditor, bool isPlatformSupported,
                                                                      bool simulatedInPlaceOfSdk) {
    if (isEditor) return WrapperChoice::Fake;
    if (!isPlatformSupported) return WrapperChoice::Stub;
    return simulatedInPlaceOfSdk ? WrapperChoice::Fake : WrapperChoice::Sdk;
}

// Has an effect only on controllers built afterwards, because the constructor reads the flag once
// when it picks the wrapper.
void OfferwallController::SetSimulatedInPlaceOfSdk(bool simulated) { SimulatedFlag() = simulated; }
bool OfferwallController::SimulatedInPlaceOfSdk() { return SimulatedFlag(); }

OfferwallController::OfferwallController(Core::State::GameState& owner, Core::Controller::RewardsController& rewards,
                                         Core::Controller::TimeController& time,
                                         Core::Controller::ProgressController& progress,
                                         Core::Controller::AdvertisementController& ads,
                                         Core::Controller::PurchasesController& purchases)
    : BaseStateController(owner),
      _rewardsController(&rewards),
      _timeController(&time),
      _progressController(&progress),
      _advertisementController(&ads),
      _purchasesController(&purchases) {
    // Each choice creates a wrapper, so _tapjoyWrapper is not null from here on and the flows use
    // it without a check.
    switch (ChooseWrapper(Context::Configs::IsEditor(), IsPlatformSupportedByTapjoy(), SimulatedInPlaceOfSdk())) {
        case WrapperChoice::Fake: _tapjoyWrapper = std::make_unique<FakeTapjoyWrapper>(); break;
        case WrapperChoice::Sdk: _tapjoyWrapper = std::make_unique<TapjoyWrapper>(); break;
        case WrapperChoice::Stub: _tapjoyWrapper = std::make_unique<StubTapjoyWrapper>(); break;
    }
}

OfferwallController::~OfferwallController() {
    // Handlers go first so that no event can start a new flow on an object being destroyed;
    // cancelling then tells the running flows to stop.
    Unsubscribe();
    if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
}

void OfferwallController::SetWrapperForTests(std::unique_ptr<ITapjoyWrapper> wrapper) {
    // Null becomes the stub, which keeps the wrapper non-null. The old wrapper is destroyed here,
    // so swap only while no flow is awaiting it.
    _tapjoyWrapper = wrapper ? std::move(wrapper) : std::make_unique<StubTapjoyWrapper>();
}

// Stamps are written and compared with this one clock, so the waits do not mix it with the
// device's own time.
OfferwallController::DateTime OfferwallController::Now() const { return _timeController->InterpolatedTime(); }

// ---- lifecycle --------------------------------------------------------------------------

void OfferwallController::Init() {
    BaseStateController::Init();
    // Cancels what an earlier run left behind before events can start new flows.
    ResetCancellationTokenSource();
    Subscribe();
}

void OfferwallController::PostLoad() {
    BaseStateController::PostLoad();
    TryRefreshConfig();
}

void OfferwallController::TryRefreshConfig() {
    BaseStateController::TryRefreshConfig();
    auto* configs = Configs::VevovivOrididOdariv::Current();
    auto config = configs ? configs->GetLatest<Config::OfferwallConfig>() : nullptr;
    // A missing config leaves the previous one in place. The flows rely on this: they check
    // _config before an await and use it afterwards.
    if (!config) {
        Log::TraceError(DarividIvuDov::Tapjoy, "OfferwallController.TryRefreshConfig: OfferwallConfig is null");
        return;
    }
    _config = std::move(config);
}

void OfferwallController::Reset() {
    BaseStateController::Reset();
    // Cancels calls in flight, then drops the connection flags so that the SDK is connected anew
    // after the next Init. The handlers stay off until then.
    ResetCancellationTokenSource();
    Unsubscribe();
    _isSdkInitializing = false;
    _isSdkReady = false;
}

void OfferwallController::ResetCancellationTokenSource() {
    // Tokens already handed out are cancelled; dropping the source makes CancellationToken create
    // a fresh one, so later calls do not start out cancelled.
    if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
    _cancellationTokenSource.reset();
}

engine::CancellationToken OfferwallController::CancellationToken() {
    // Created on demand, so a flow started after a reset gets a live token without any setup step.
    if (!_cancellationTokenSource) _cancellationTokenSource.emplace();
    return _cancellationTokenSource->Token();
}

void OfferwallController::Subscribe() {
    // Removes earlier registrations first, so that a repeated Init does not make each handler run
    // twice per event.
    Unsubscribe();
    EventManager::Subscribe<Events::WindowShow>(this, QF::Events::Bind(this, &OfferwallController::OnWindowShow));
    EventManager::Subscribe<Events::UpdateProgress>(this, QF::Events::Bind(this, &OfferwallController::OnProgressUpdated));
    EventManager::Subscribe<Events::PurchaseStateUpdated>(
        this, QF::Events::Bind(this, &OfferwallController::OnPurchaseStateUpdated));
    EventManager::Subscribe<Events::AdvertisementWatched>(this, QF::Events::Bind(this, &OfferwallController::OnAdShown));
}

void OfferwallController::Unsubscribe() {
    // Each handler is found again through a new Bind of the same object and method, so this list
    // must match the one in Subscribe; a handler left out here would still be called after the
    // controller is gone.
    EventManager::Unsubscribe<Events::WindowShow>(QF::Events::Bind(this, &OfferwallController::OnWindowShow));
    EventManager::Unsubscribe<Events::UpdateProgress>(QF::Events::Bind(this, &OfferwallController::OnProgressUpdated));
    EventManager::Unsubscribe<Events::PurchaseStateUpdated>(
        QF::Events::Bind(this, &OfferwallController::OnPurchaseStateUpdated));
    EventManager::Unsubscribe<Events::AdvertisementWatched>(QF::Events::Bind(this, &OfferwallController::OnAdShown));
}

// ---- events -----------------------------------------------------------------------------

void OfferwallController::OnWindowShow(const Events::WindowShow& shown) {
    auto* window = shown.WindowController ? shown.WindowController->Window() : nullptr;
    // Only the warning window counts; its stamp is what AllowWarningWindow measures from.
    if (!window || window->WindowTypeName() != ::Dozered::Common::UI::CommonWindowsHelper::OfferwallWarningWindow) return;
    _state->NoticeWindowLastShowTime = Now();
    RequestSave();
}

// Progress, purchases and watched ads all feed IsEnabled, so each of these events may be the one
// that opens the offerwall. Calling this often is cheap, since TryInitializeSdk returns at once
// when disabled, connecting or connected.
void OfferwallController::StartInitializeSdk() {
    auto task = TryInitializeSdk();
    // Event handlers cannot await, so a task still running is handed over to Forget.
    if (!task.IsCompleted()) std::move(task).Forget();
}

void OfferwallController::OnProgressUpdated(const Events::UpdateProgress&) { StartInitializeSdk(); }

void OfferwallController::OnPurchaseStateUpdated(const Events::PurchaseStateUpdated& purchase) {
    if (purchase.IsSuccess) StartInitializeSdk();
}

void OfferwallController::OnAdShown(const Events::AdvertisementWatched&) { StartInitializeSdk(); }

// ---- enablement -------------------------------------------------------------------------

bool OfferwallController::IsPlatformSupportedByTapjoy() { return Context::Configs::IsGoogle() || Context::Configs::IsIos(); }

// Platform, config switch and start level must all hold, then the rule for payers, and last either
// one of two ad counts. The answer can change with time and with new purchases, so callers ask
// again on each use.
bool OfferwallController::IsEnabled() const {
    if (!IsPlatformSupportedByTapjoy()) return false;
    if (!_config || !_config->IsEnabled) return false;
    if (_progressController->FinishedLevelsCount() < _config->StartLevel) return false;
    // When the config shuts payers out, one who has opened the wall before keeps access until
    // TimeAfterOpen has gone by since the last opening. With 24 hours and an opening at noon,
    // access ends at noon the next day, and each new opening restarts the period.
    if (_purchasesController->IsPayer() && !_config->IsEnabledForPaying) {
        const DateTime opened = _state->OfferwallLastShowTime;
        if (opened == State::OfferwallControllerState::MinDate) return false;
        if (HasPassed(opened, Now(), _config->TimeAfterOpen.Span())) return false;
    }
    using ::Dozered::Common::Enum::AdType;
    // Rewarded videos and interstitials count together: with TotalAdCount 20, 12 of one and 8 of
    // the other are enough. The first operand is widened so that the sum cannot overflow.
    const int64_t videos = static_cast<int64_t>(_advertisementController->GetAdWatchCount(AdType::RewardedVideo)) +
                           _advertisementController->GetAdWatchCount(AdType::Interstitial);
    if (videos >= _config->TotalAdCount) return true;
    // The second way in, for players below the total. The std::string argument selects the
    // overload that counts by placement name and not by ad type.
    return _advertisementController->GetAdWatchCount(std::string(SponsorChestPlacement)) >= _config->AdChestCount;
}

bool OfferwallController::HasPendingRewards() const { return _rewardsController->HasPendingRewards(RewardsTrack::Offerwall); }

bool OfferwallController::AllowWarningWindow() const {
    if (!_config) return false;
    return HasPassed(_state->NoticeWindowLastShowTime, Now(), _config->WarningWindowTimeout.Span());
}

// ---- the SDK ----------------------------------------------------------------------------

engine::Task<void> OfferwallController::TryInitializeSdk() {
    // The two flags make this a single attempt at a time and none after a success.
    if (!_config || !IsEnabled() || _isSdkInitializing || _isSdkReady) co_return;
    const std::weak_ptr<bool> alive = _alive;
    // Cleared whatever happens, so that a failed attempt never blocks the next one.
    FlagScope initializing(_isSdkInitializing, alive);
    auto connect = _tapjoyWrapper->Connect(CancellationToken());
    const bool connected = co_await connect;
    // Must come before the next member access, as the controller may have been destroyed during
    // the await.
    if (alive.expired()) co_return;
    // A failed connect leaves both flags down, so the next progress, purchase or ad event tries
    // again.
    _isSdkReady = connected;
    if (!connected) co_return;
    _tapjoyWrapper->SetupTags({_config->Tag});
    // Fetches the content ahead of the first opening. Its outcome is not awaited, so the SDK
    // counts as ready even if this request fails.
    auto preload = _tapjoyWrapper->RequestContent(TapjoyPlacement, CancellationToken());
    if (!preload.IsCompleted()) std::move(preload).Forget();
}

engine::Task<bool> OfferwallController::ShowOfferwall() {
    if (!_config || !IsEnabled() || !::Dozered::Common::InternetWatcher::IsInternetAvailable()) co_return false;
    // The offerwall is open already: this call does not open a second one.
    if (_isShowingOfferwall) co_return false;
    const std::weak_ptr<bool> alive = _alive;
    FlagScope showing(_isShowingOfferwall, alive);
    // The tag is set again because the config may have been refreshed since the SDK connected.
    _tapjoyWrapper->SetupTags({_config->Tag});
    auto show = _tapjoyWrapper->ShowOfferwall(TapjoyPlacement, CancellationToken());
    const bool shown = co_await show;
    // A failed show returns before the stamp, so it neither extends a payer's access nor logs an
    // opening.
    if (alive.expired() || !shown) co_return false;
    // Requests the content for the next opening, now that this one has been used.
    auto preload = _tapjoyWrapper->RequestContent(TapjoyPlacement, CancellationToken());
    if (!preload.IsCompleted()) std::move(preload).Forget();
    _state->OfferwallLastShowTime = Now();
    RequestSave();
    ::Dozered::Analytics::GameAnalytics::Instance().LogEvent(::Dozered::Analytics::OfferwallOpen());
    co_return true;
}

engine::Task<void> OfferwallController::TryReceiveRewards() {
    if (!_config || !IsEnabled() || !::Dozered::Common::InternetWatcher::IsInternetAvailable()) co_return;
    const std::weak_ptr<bool> alive = _alive;
    if (_isReceivingRewards) {
        // A conversion is running: wait for it instead of spending the same balance twice.
        auto wait = WaitWhileBusy([this, alive] { return !alive.expired() && _isReceivingRewards; }, CancellationToken());
        // The waiting call converts nothing itself and returns once the flag drops, whether the
        // other conversion succeeded or not.
        co_await wait;
        co_return;
    }
    // Raised before ConvertBalance reads the balance, so that a second call arriving during any of
    // its awaits takes the waiting branch.
    FlagScope receiving(_isReceivingRewards, alive);
    auto convert = ConvertBalance();
    co_await convert;
}

engine::Task<void> OfferwallController::ConvertBalance() {
    const std::weak_ptr<bool> alive = _alive;
    auto read = _tapjoyWrapper->GetCurrencyBalance(CancellationToken());
    const int32_t balance = co_await read;
    // A zero or negative balance leaves nothing to convert, so no spend request is sent.
    if (alive.expired() || balance < 1) co_return;
    auto spend = _tapjoyWrapper->SpendCurrency(balance, CancellationToken());
    const bool spent = co_await spend;
    // The reward is granted only after the spend is confirmed. Granting first would let a failed
    // spend pay out the same balance again on the next call.
    if (alive.expired() || !spent) co_return;

    const auto soft = ::Dozered::Common::CurrencyTypeFactoryExtensions::ConvertToString(::Dozered::Common::Enum::CurrencyType::Soft);
    // Offerwall currency becomes soft currency one to one: a balance of 250 gives 250.
    Config::RewardItemInfoList rewards{
        std::make_shared<Config::RewardItemInfo>(soft, Config::RewardItemType::Currency, balance)};
    _rewardsController->AddPendingRewards(rewards, RewardSource, RewardsTrack::Offerwall);

    float revenue = 0;
    // The rate affects only the revenue figure, not the reward: 250 at a rate of 100 counts as
    // 2.5. A rate of 0 would divide by zero, so revenue stays 0 and the player still gets the
    // currency.
    const int32_t rate = _config ? _config->ExchangeRate : 0;
    if (rate == 0)
        Log::TraceError(DarividIvuDov::Tapjoy, "OfferwallController.TryReceiveRewards: exchangeRate is 0");
    else
        revenue = static_cast<float>(balance) / static_cast<float>(rate);
    // Counts conversions and not single offers, since one conversion takes the whole balance.
    _state->TapjoyRewardsReceivedCount += 1;
    _state->TotalTapjoyRevenue += revenue;
    RequestSave();
    auto& analytics = ::Dozered::Analytics::GameAnalytics::Instance();
    analytics.LogEvent(::Dozered::Analytics::TapjoyRewardReceived(revenue, _state->TapjoyRewardsReceivedCount));
    // The event above carries the revenue of this conversion, while the user property holds the
    // running total.
    analytics.SetUserProperty("total_tapjoy_revenue", QF::Analytics::AnalyticsValue(_state->TotalTapjoyRevenue));
}

// Diagnostic only: it spends nothing and leaves _isSdkReady as it was. The balance is read even
// when the connect failed, so the log shows both results.
engine::Task<void> OfferwallController::LogOfferwallStatus() {
    const std::weak_ptr<bool> alive = _alive;
    auto connect = _tapjoyWrapper->Connect(CancellationToken());
    const bool connected = co_await connect;
    if (alive.expired()) co_return;
    auto read = _tapjoyWrapper->GetCurrencyBalance(CancellationToken());
    const int32_t balance = co_await read;
    if (alive.expired()) co_return;
    Log::Trace(DarividIvuDov::Tapjoy, std::string("--- OfferwallStatus ---\nIsConnected: ") + (connected ? "True" : "False") +
                                          "\nCurrencyBalance: " + std::to_string(balance));
}

engine::Task<void> OfferwallController::AddFakeCurrencyBalance(std::chrono::seconds deliveryDuration, int32_t amount) {
    // With the SDK or the stub in place the cast yields null and the call does nothing.
    auto* fake = dynamic_cast<FakeTapjoyWrapper*>(_tapjoyWrapper.get());
    if (!fake) co_return;
    auto add = fake->AddCurrencyBalance(deliveryDuration, amount, CancellationToken());
    co_await add;
}

}  // namespace Dozered::Core::Controller::Offerwall
