/*
 * Forwards the game's analytics calls to the client's facade and holds them back while no facade
 * exists. The recording methods pack their arguments into a lambda for Deferred, which runs it at
 * once or appends it to the waiting list. Init builds the settings and the facade, then replays
 * device facts and waiting calls. Device facts also stay in a list of their own, so that a later
 * Init can tell them to its new client. Nothing here takes a lock, so calls must not overlap
 * across threads.
 */
#include "analytics/client/GameAnalytics.h"

#include <utility>

#include "analytics/client/AnalyticsFeatureSwitch.h"
#include "analytics/controller/AnalyticsPersistentStateProvider.h"
#include "core/context/Configs.h"
#include "core/context/ConfigSettings.h"
#include "core/context/HearthmereContext.h"
#include "core/logging/LogInitializer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "foundation/engine/EngineContext.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/LogTag.h"
#include "foundation/util/StoreDetector.h"
#include "foundation/web/NetworkReachabilityDetector.h"

namespace Dozered::Analytics {

using QF::Analytics::AnalyticsFacade;
using QF::Analytics::CustomAnalyticsSettings;

namespace {

// A function-local static is built at first use, so a switch installed during static
// initialisation of another file still finds it. An empty function means that no switch is
// installed.
std::function<bool()>& FeatureSwitch() {
    static std::function<bool()> isOn;
    return isOn;
}

// Off only when the loaded features configuration switches the client off;
// before the configuration is there the client counts as enabled.
bool IsCustomAnalyticsEnabled() { return IsAnalyticsFeatureOn() && engine::Engine::TryCurrent() != nullptr; }

}  // namespace

// Passing an empty function removes the switch, after which the feature counts as on.
void SetAnalyticsFeatureSwitch(std::function<bool()> isOn) { FeatureSwitch() = std::move(isOn); }
bool HasAnalyticsFeatureSwitch() { return static_cast<bool>(FeatureSwitch()); }

// The switch is asked again at each call and its answer is not cached.
bool IsAnalyticsFeatureOn() { return !FeatureSwitch() || FeatureSwitch()(); }

GameAnalytics& GameAnalytics::Instance() {
    static GameAnalytics instance;
    return instance;
}

// Before Init there is no client to ask, so the answer is nullopt.
std::optional<QF::Analytics::Guid> GameAnalytics::UserId() const {
    return _analyticsFacade ? _analyticsFacade->CustomAnalytics().UserId() : std::nullopt;
}

// Zero is also the answer before Init, so zero alone does not prove that a flush is due.
std::chrono::system_clock::duration GameAnalytics::TimeToFlush() const {
    return _analyticsFacade ? _analyticsFacade->CustomAnalytics().TimeToFlush() : std::chrono::system_clock::duration::zero();
}

int GameAnalytics::QueueSize() const { return _analyticsFacade ? _analyticsFacade->CustomAnalytics().QueueSize() : 0; }

// Gathers configuration, version, engine context and logging into one settings object. It runs
// inside Init, after the old facade is gone. Test overrides win over the configuration.
std::unique_ptr<CustomAnalyticsSettings> GameAnalytics::CreateSettings(
    std::shared_ptr<QF::Analytics::IPersistentStateProvider> provider) const {
    const auto& config = Context::Configs::Current();
    const auto version = Context::HearthmereContext::Version();
    engine::Handle<engine::GameObject> context;
    // Without an engine context or its object, the handle stays default-constructed and the
    // settings are built all the same.
    if (auto* engineContext = QF::Utils::EngineContext::SafeInstance(); engineContext && engineContext->Object())
        context = engineContext->Object()->GetHandle();
    const int tag = QF::Utils::Logger::LogTag::Analytics;
    // The arguments are positional and several neighbours share a type, so check the constructor's
    // parameter order before adding or moving one. The enabled check and the reachability lookup
    // go in as callables, so they are evaluated when called and not fixed here. A null version
    // becomes "0.0.0".
    auto settings = std::make_unique<CustomAnalyticsSettings>(
        context, QF::Utils::StoreDetector::CurrentStore(), _overrides.endpoint.value_or(config.CustomAnalyticsEndpoint),
        config.CustomAnalyticsAppId, config.CustomAnalyticsApiKey.Reveal(),
        version ? version->ClientShortVerString() : std::string("0.0.0"), [] { return IsCustomAnalyticsEnabled(); },
        Logging::LogInitializer::LogCallback(tag), Logging::LogInitializer::LogFormatCallback(tag),
        Logging::LogInitializer::LogExceptionCallback(), true, false, std::vector<std::string>{}, true,
        [] { return QF::Web::NetworkReachabilityDetector::GetNetworkReachability(); },
        _overrides.validationEndpoint.value_or(config.IapValidationEndpoint), false, CustomAnalyticsSettings::IgnoredEventsCallback{}, std::move(provider));
    // Without a collector the client's scheduler keeps the events queued and says so once.
    if (auto* engine = engine::Engine::TryCurrent()) settings->DataPath = engine->PersistentDataPath();
    // The overrides come after the normal values so that they replace them, and adjust runs last
    // because it may change any field, including those set just above.
    if (_overrides.utcNow) settings->UtcNow = _overrides.utcNow;
    if (_overrides.logFormat) settings->LogFormatCallback = _overrides.logFormat;
    if (_overrides.adjust) _overrides.adjust(*settings);
    return settings;
}

// Replaces the client and then catches it up: first the facts an earlier client already had, then
// the waiting calls in the order they were made.
void GameAnalytics::Init(std::shared_ptr<Core::Controller::State::AnalyticsControllerState> state) {
    // The old client lets go of the stored files before the new one loads them.
    _analyticsFacade.reset();
    // The settings go after the facade, which was built from a reference to them.
    _settings.reset();
    const int tag = QF::Utils::Logger::LogTag::Analytics;
    // The provider is made before the settings exist, so the log override has to be applied here
    // as well as in CreateSettings.
    QF::Init::LogFormatCallback logFormat = _overrides.logFormat;
    if (!logFormat) logFormat = Logging::LogInitializer::LogFormatCallback(tag);
    auto provider = std::make_shared<AnalyticsPersistentStateProvider>(
        logFormat, Logging::LogInitializer::LogExceptionCallback(),
        std::move(state), *this);
    _settings = CreateSettings(std::move(provider));
    _analyticsFacade = std::make_unique<AnalyticsFacade>(*_settings);
    // A fact still marked Waiting also sits in the waiting list and is told by the next loop;
    // telling it here too would send it twice.
    for (DeviceFact& fact : _deviceFacts)
        if (!fact.Waiting) fact.Call(*_analyticsFacade);
    // The facade exists by now, so each Run reaches it directly, and a call made from inside one
    // is run by Deferred instead of growing the list during the loop.
    for (const DelayedCall& call : _delayedEvents) call.Run();
    _delayedEvents.clear();
    // From here on the facts live only in their own list. A fact told before the first Init is
    // replayed there as a waiting call, and at the second Init by the loop over facts.
    for (DeviceFact& fact : _deviceFacts) fact.Waiting = false;
}

// The feature switch lives outside this object and survives a reset.
void GameAnalytics::Reset() {
    _delayedEvents.clear();
    _deviceFacts.clear();
    _analyticsFacade.reset();
    _settings.reset();
    _overrides = {};
    _firstInteractionMarked = false;
}

// The operation, name and properties only describe a waiting call; what reaches the client is
// decided by the lambda alone. When the facade exists they are dropped unused.
void GameAnalytics::Deferred(std::string operation, std::string name, AnalyticsProperties properties,
                             std::function<void(AnalyticsFacade&)> call) {
    if (_analyticsFacade) {
        call(*_analyticsFacade);
        return;
    }
    // The wrapper looks up the facade when it runs, because none exists yet to capture. It holds
    // this, so the list must not outlive the object.
    _delayedEvents.push_back(DelayedCall{std::move(operation), std::move(name), std::move(properties),
                                         [this, call = std::move(call)] {
                                             if (_analyticsFacade) call(*_analyticsFacade);
                                         }});
}

// The description widens the value to int64_t, the integer type AnalyticsValue holds, while the
// facade still receives the int32_t.
void GameAnalytics::SetUserProperty(const std::string& name, int32_t value) {
    Deferred("SetUserProperty", name, {{name, int64_t{value}}}, [=](AnalyticsFacade& f) { f.SetUserProperty(name, value); });
}

void GameAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    Deferred("SetUserProperty", name, {{name, value}}, [=](AnalyticsFacade& f) { f.SetUserProperty(name, value); });
}

void GameAnalytics::SetUserProperty(const std::string& name, const AnalyticsValue& value) {
    Deferred("SetUserProperty", name, {{name, value}}, [=](AnalyticsFacade& f) { f.SetUserProperty(name, value); });
}

void GameAnalytics::SetLanguage(const std::string& languageName) {
    Deferred("SetLanguage", "language", {{"language", languageName}},
             [=](AnalyticsFacade& f) { f.SetLanguage(languageName); });
}

void GameAnalytics::SetAdvertisingId(const std::string& id) {
    Deferred("SetAdvertisingId", "advertising_id", {{"advertising_id", id}}, [=](AnalyticsFacade& f) { f.SetAdvertisingId(id); });
}

// Keeps only the latest telling of a fact, matched by operation and name. Told "a" and then "b"
// before Init, the client hears only "b", at the later place in the order.
void GameAnalytics::SetDeviceFact(std::string operation, std::string name, AnalyticsProperties properties,
                                  std::function<void(AnalyticsFacade&)> call) {
    const auto same = [&](const auto& entry) { return entry.Operation == operation && entry.Name == name; };
    std::erase_if(_deviceFacts, same);
    std::erase_if(_delayedEvents, same);
    // The fact is copied here because the same arguments are moved into Deferred next. Waiting is
    // true exactly when Deferred is about to queue the call.
    _deviceFacts.push_back(DeviceFact{operation, name, call, !_analyticsFacade});
    Deferred(std::move(operation), std::move(name), std::move(properties), std::move(call));
}

void GameAnalytics::SetCrashlyticsId(const std::string& id) {
    SetDeviceFact("SetCrashlyticsId", "crashlytics_id", {{"crashlytics_id", id}}, [=](AnalyticsFacade& f) { f.SetCrashlyticsId(id); });
}

// It shares its operation and name with a plain SetUserProperty on "device_platform", so a waiting
// call of that kind is replaced too.
void GameAnalytics::SetDevicePlatform(const std::string& platform) {
    SetDeviceFact("SetUserProperty", "device_platform", {{"device_platform", platform}},
                  [=](AnalyticsFacade& f) { f.SetUserProperty("device_platform", platform); });
}

// Missing properties show as an empty map in the waiting call, but the facade still receives
// nullopt.
void GameAnalytics::LogEvent(const std::string& name, const std::optional<AnalyticsProperties>& properties) {
    Deferred("LogEvent", name, properties.value_or(AnalyticsProperties{}),
             [=](AnalyticsFacade& f) { f.LogEvent(name, properties); });
}

// The record is read now: a waiting call keeps a copy of what it said.
void GameAnalytics::LogEvent(const IAnalyticsEvent& event) {
    // The lambda owns this copy, so the caller's event may be destroyed before Init. The client
    // therefore sees a BasicAnalyticsEvent, not the caller's own type.
    QF::Analytics::BasicAnalyticsEvent copy(event.EventName(), event.EventProperties());
    Deferred("LogEvent", copy.EventName(), copy.EventProperties(), [copy](AnalyticsFacade& f) { f.LogEvent(copy); });
}

void GameAnalytics::LogRevenue(const std::string& productId, int32_t quantity, float price, const std::string& receipt,
                               const std::string& signature, const std::string& revenueType,
                               const std::optional<AnalyticsProperties>& extraProperties, bool verified) {
    // The facade takes the price last, unlike this method, so the arguments are reordered here.
    Deferred("LogRevenue", productId, extraProperties.value_or(AnalyticsProperties{}), [=](AnalyticsFacade& f) {
        f.LogRevenue(productId, quantity, receipt, signature, revenueType, extraProperties, verified, price);
    });
}

// This does not consult MarkFirstInteraction; a caller that wants it logged once must ask that
// first.
void GameAnalytics::LogFirstInteraction() {
    Deferred("LogFirstInteraction", "first_interaction", {}, [](AnalyticsFacade& f) { f.LogFirstInteraction(); });
}

void GameAnalytics::TryLogUpdateVersion() {
    Deferred("TryLogUpdateVersion", {}, {}, [](AnalyticsFacade& f) { f.TryLogUpdateVersion(); });
}

namespace {

// A held session call shows its index beside the caller's properties.
AnalyticsProperties SessionCallProperties(int32_t sessionIndex, const std::optional<AnalyticsProperties>& additional) {
    AnalyticsProperties properties = additional.value_or(AnalyticsProperties{});
    // The index overwrites a caller's "session_index" in this description only; the facade gets
    // the caller's properties unchanged.
    properties["session_index"] = int64_t{sessionIndex};
    return properties;
}

}  // namespace

void GameAnalytics::LogSessionStart(QF::Analytics::UtcTime time, int32_t sessionIndex,
                                    const std::optional<AnalyticsProperties>& additional) {
    Deferred("LogSessionStart", {}, SessionCallProperties(sessionIndex, additional),
             [=](AnalyticsFacade& f) { f.LogSessionStart(time, sessionIndex, additional); });
}

void GameAnalytics::LogSessionEnd(QF::Analytics::UtcTime time, int32_t sessionIndex,
                                  const std::optional<AnalyticsProperties>& additional) {
    Deferred("LogSessionEnd", {}, SessionCallProperties(sessionIndex, additional),
             [=](AnalyticsFacade& f) { f.LogSessionEnd(time, sessionIndex, additional); });
}

void GameAnalytics::SetStartVersion(const std::string& version) {
    Deferred("SetStartVersion", {}, {}, [=](AnalyticsFacade& f) { f.SetStartVerson(version); });
}

void GameAnalytics::UpdatePurchases(int32_t purchaseCount, double totalSpent) {
    Deferred("UpdatePurchases", {}, {}, [=](AnalyticsFacade& f) { f.UpdatePurchases(purchaseCount, totalSpent); });
}

void GameAnalytics::OnIpDetected(const std::string& ip) {
    Deferred("OnIpDetected", "ip", {{"ip", ip}}, [=](AnalyticsFacade& f) { f.OnIpDetected(ip); });
}

}  // namespace Dozered::Analytics
