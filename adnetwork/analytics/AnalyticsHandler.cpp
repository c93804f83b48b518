/*
 * Decides whether analytics events may be sent, builds the ad network's events and hands them to
 * an injected sink, and keeps trying until an initialization event is confirmed. The trigger is
 * stepped by the driver object; when its interval has run out it looks up the advertising ID and
 * asks the handler to send that event, whose completion goes on to the install event. The handler
 * prepares itself on first use and drops events if that failed. The install record is saved in the
 * persistent state, while the initialization flag lives in memory only.
 */
#include "adnetwork/analytics/AnalyticsHandler.h"

#include <cctype>
#include <iterator>
#include <string_view>

#include "engine/core/Engine.h"

namespace Quillfern::VelloranAdNetwork::Internal::Analytics {

using AdCommon::LogType;

namespace {

// Seconds since the last frame without time scaling, so a slowed or paused game does not stretch
// the retry interval. Without a running engine it is 0, and the trigger's timer stands still.
float FrameDuration() {
    auto* engine = engine::Engine::TryCurrent();
    return engine ? engine->Time().unscaledDeltaTime : 0.0f;
}

void AddDurations(EventProperties& properties, const std::map<std::string, float>& durations) {
    for (const auto& [name, seconds] : durations) properties.emplace_back(name, seconds);
}

}  // namespace

// The order matters: a QA build passes before the settings switch is read, and the switch refuses
// before a country is looked up. An empty optional means "not known yet" and must be told apart
// from false, a firm no. Outside QA, with the switch on, country "DE" against a whitelist of "US"
// and "CA" gives false.
std::optional<bool> AmplitudeFilter::CanSendEvent() const {
    const auto& log = *_commonSettings;
    if (_networkSettings->IsQa()) {
        log.Log(LogType::Log, "Quillfern.AmplitudeFilter.CanSendEvent: send all events for QA builds");
        return true;
    }
    if (!_networkSettings->SendAmplitudeEvents()) {
        log.Log(LogType::Log, "Quillfern.AmplitudeFilter.CanSendEvent: send all events disabled in project-level settings");
        return false;
    }
    const std::string code = _geoResolver ? _geoResolver->CountryCode() : std::string();
    if (code.empty()) {
        log.Log(LogType::Warning, "Quillfern.AmplitudeFilter.CanSendEvent: country code is not certain for now");
        return std::nullopt;
    }
    const auto allowed = _networkSettings->WhitelistedCountriesForAmplitude();
    const bool isAllowed = allowed.count(code) > 0;
    log.LogFormat(LogType::Log, "Quillfern.AmplitudeFilter.CanSendEvent: is allowed? = {0} for country code '{1}'",
                  {isAllowed, code});
    return isAllowed;
}

const char* CloseReasonName(AdCommon::CloseReason reason) {
    // The ad modules' one table of names; a value outside it reads "Unknown".
    const std::string_view name = AdCommon::CloseReasonName(reason);
    // The result is a bare pointer without a length, so the names in the shared table must be
    // null-terminated and outlive their use.
    return name.empty() ? "Unknown" : name.data();
}

// Strips first and cuts second, so the limit counts only the characters that are kept: "ab c de"
// with a limit of 2 becomes "abcde", then "ab", "cd" and "e". Only the last piece can be shorter
// than the limit.
std::vector<std::string> CompactAndSplitStringFieldToChunks(const std::string& text, size_t limit) {
    std::string compact;
    compact.reserve(text.size());
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) compact.push_back(c);
    std::vector<std::string> chunks;
    // With a step of 0 the loop below would never advance, so a zero limit yields no pieces.
    if (limit == 0) return chunks;
    for (size_t at = 0; at < compact.size(); at += limit) chunks.push_back(compact.substr(at, limit));
    return chunks;
}

AnalyticsHandler::AnalyticsHandler(std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings,
                                   std::shared_ptr<const AdNetworkSettings> networkSettings,
                                   std::shared_ptr<IAnalyticsWrapper> sink,
                                   std::shared_ptr<Config::AppConfigProvider> configProvider,
                                   std::shared_ptr<State::PersistantStateManager> persistantState,
                                   std::shared_ptr<State::RuntimeStateManager> runtimeState, std::string gameVersion)
    : _commonSettings(std::move(commonSettings)),
      _networkSettings(std::move(networkSettings)),
      _sink(std::move(sink)),
      _configProvider(std::move(configProvider)),
      _persistantState(std::move(persistantState)),
      _runtimeState(std::move(runtimeState)),
      _gameVersion(std::move(gameVersion)) {}

int AnalyticsHandler::CurrentSessionIndex() const { return _persistantState->CurrentState().Analytics.SessionIndex; }

// The body runs once: _prepared is set before the configuration is read, so the first outcome
// stands for the handler's lifetime and later calls just return _active. The first call therefore
// has to come after the configuration is loaded, which the trigger's Update checks before it
// starts an attempt.
bool AnalyticsHandler::TryPrepare() {
    if (_prepared) return _active;
    _prepared = true;
    const auto& config = _configProvider->CurrentConfig();
    if (!config) {
        _commonSettings->LogFormat(LogType::Log, "Quillfern.AnalyticsHandler: no config provided for platform '{0}'",
                                   {_networkSettings->Platform()});
        return false;
    }
    _sink->SetUserProperty(UserProperties::ProjectName, config->Name.value_or(""));
    _sink->SetUserProperty(UserProperties::AdNetworkVersion, AdNetworkVersion);
    _sink->SetUserProperty(UserProperties::GameVersion, _gameVersion);
    _sink->SetUserProperty(UserProperties::SessionIndex, std::to_string(CurrentSessionIndex()));
    _active = true;
    return true;
}

// Gate for the Send methods: prepares the handler on demand, or drops the event with a warning. A
// dropped event is not queued.
bool AnalyticsHandler::IsReady(const char* operation) {
    if (TryPrepare()) return true;
    _commonSettings->LogFormat(LogType::Warning, "Quillfern.AnalyticsHandler.{0}: event is skipped, not ready to use yet",
                               {operation});
    return false;
}

// Events reach the sink only through here. The status is refreshed before each one because it can
// change between events, unlike the properties set once in TryPrepare.
void AnalyticsHandler::LogEvent(const std::string& name, const EventProperties& properties, EventCompletion completion) {
    _sink->SetUserProperty(UserProperties::VelloranStatus, ToString(_runtimeState->State.Status));
    _sink->LogEvent(name, properties, std::move(completion));
}

// Sends nothing once a completion has reported success, or when the user ID is empty. Until that
// success each call sends the event again, which is what lets the trigger retry.
void AnalyticsHandler::TrySendInitializationEvent(const std::string& userId) {
    if (!TryPrepare()) return;
    const auto& log = *_commonSettings;
    log.LogFormat(LogType::Log, "Quillfern.AnalyticsHandler.TrySendInitializationEvent: User ID = {0}", {userId});
    if (_isInitializedSuccessfully) {
        log.Log(LogType::Log, "Quillfern.AnalyticsHandler.TrySendInitializationEvent: already initialized");
        return;
    }
    if (userId.empty()) {
        log.Log(LogType::Log, "Quillfern.AnalyticsHandler.TrySendInitializationEvent: no UserID provided");
        return;
    }
    log.Log(LogType::Log, "Quillfern.AnalyticsHandler.TrySendInitializationEvent: try to send initialization event");
    LogEvent(AnalyticsEvents::Initialization, {{"ad_network_source", AdNetworkSource}},
             [this, alive = std::weak_ptr<bool>(_alive), userId](bool success) {
                 // The lambda holds a bare this, and only the expired token tells that it dangles,
                 // so this check must come before any member is used.
                 if (alive.expired()) return;
                 _commonSettings->LogFormat(
                     LogType::Log,
                     "Quillfern.AnalyticsHandler.SendInitializationEvent: initialization finished with status = {0}",
                     {success});
                 if (success) _isInitializedSuccessfully = true;
                 TrySendFirstStartEvent(userId);
             });
}

// The install event is due per user ID: both the sent flag and the stored ID must match to skip
// it. If "A" is stored as sent and the ID is now "B", the event goes out again, and "B" replaces
// "A" once the sink confirms it.
void AnalyticsHandler::TrySendFirstStartEvent(const std::string& userId) {
    const auto& state = _persistantState->CurrentState().Analytics;
    if (state.IsFirstStartEventSent && state.FirstStartUserId == userId) {
        _commonSettings->LogFormat(
            LogType::Log,
            "Quillfern.AnalyticsHandler.TrySendFirstStartEvent: first start event was already sent for User ID = '{0}'",
            {userId});
        return;
    }
    LogEvent(AnalyticsEvents::Install, {{"ad_network_source", AdNetworkSource}},
             [this, alive = std::weak_ptr<bool>(_alive), userId](bool success) {
                 if (alive.expired()) return;
                 const auto& log = *_commonSettings;
                 log.LogFormat(LogType::Log,
                               "Quillfern.AnalyticsHandler.TrySendFirstStartEvent: initialization finished with status = {0}",
                               {success});
                 if (!success) return;
                 log.LogFormat(LogType::Log,
                               "Quillfern.AnalyticsHandler.TrySendFirstStartEvent: save first start event with User ID = "
                               "'{0}'",
                               {userId});
                 auto& analytics = _persistantState->CurrentState().Analytics;
                 analytics.IsFirstStartEventSent = true;
                 analytics.FirstStartUserId = userId;
                 // Both fields are set before saving, so the flag is not stored without the ID it
                 // belongs to. A failed send returns earlier and leaves the record as it was.
                 _persistantState->Save();
                 log.LogFormat(LogType::Log,
                               "Quillfern.AnalyticsHandler.TrySendFirstStartEvent: first start event with User ID = '{0}' "
                               "saved",
                               {userId});
             });
}

// The fixed properties come first, then the durations as extra ones. No completion is passed, so
// the outcome of the send is not looked at.
void AnalyticsHandler::SendAdWatchedEvent(const std::string& adType, const std::string& companyId,
                                          const std::string& creativeId, const std::string& customCreativeId,
                                          bool clicked, bool fromCache, const std::string& placementId,
                                          const std::map<std::string, float>& durations) {
    if (!IsReady("SendAdWatchedEvent")) return;
    EventProperties properties{{"ad_type", adType},
                               {"company_id", companyId},
                               {"creative_id", creativeId},
                               {"custom_creative_id", customCreativeId},
                               {"click", clicked},
                               {"from_cache", fromCache},
                               {"placement_id", placementId},
                               {"ad_network_source", AdNetworkSource}};
    AddDurations(properties, durations);
    LogEvent(AnalyticsEvents::AdWatched, properties, nullptr);
}

// Error name and details are added only when they are not empty. Long texts take two shapes:
// error_details is one property holding an array of pieces, while request and response are spread
// over numbered properties.
void AnalyticsHandler::SendAdFailedEvent(const std::string& adType, const std::string& reason,
                                         const Dto::CompletedRequestInfo& requestInfo, const Dto::RequestFlags& flags,
                                         const std::shared_ptr<const Dto::ErrorDto>& error) {
    if (!IsReady("SendAdFailedEvent")) return;
    EventProperties properties{{"ad_type", adType},
                               {"reason", reason},
                               {"background", flags.Background},
                               {"from_cache", flags.FromCache},
                               {"url", requestInfo.Url},
                               {"ad_network_source", AdNetworkSource}};
    if (error) {
        if (!error->ErrorName.empty()) properties.emplace_back("error_name", error->ErrorName);
        if (!error->ErrorDetails.empty())
            properties.emplace_back("error_details",
                                    CompactAndSplitStringFieldToChunks(error->ErrorDetails, AnalyticsStringFieldLimit));
    }
    // Numbers the pieces from 0. A response of 2500 characters without whitespace gives response_0
    // and response_1 with 1024 each and response_2 with 452; a text of whitespace alone gives
    // none.
    auto addPieces = [&](const char* prefix, const std::string& text) {
        if (text.empty()) return;
        const auto pieces = CompactAndSplitStringFieldToChunks(text, AnalyticsStringFieldLimit);
        for (size_t i = 0; i < pieces.size(); ++i) properties.emplace_back(prefix + std::to_string(i), pieces[i]);
    };
    addPieces("request_", requestInfo.Request);
    addPieces("response_", requestInfo.Response);
    if (requestInfo.RequestTimer) AddDurations(properties, requestInfo.RequestTimer->Collect());
    LogEvent(AnalyticsEvents::AdFailed, properties, nullptr);
}

void AnalyticsHandler::SendAdCachedEvent(const std::string& adType, const std::string& companyId,
                                         const std::string& creativeId, const std::string& customCreativeId,
                                         const std::string& placementId, const std::map<std::string, float>& durations) {
    if (!IsReady("SendAdCachedEvent")) return;
    EventProperties properties{{"ad_type", adType},
                               {"company_id", companyId},
                               {"creative_id", creativeId},
                               {"custom_creative_id", customCreativeId},
                               {"placement_id", placementId},
                               {"ad_network_source", AdNetworkSource}};
    AddDurations(properties, durations);
    LogEvent(AnalyticsEvents::AdCached, properties, nullptr);
}

void AnalyticsHandler::SendRegisterIAPEvent(double price) {
    if (!IsReady("SendRegisterIAPEvent")) return;
    LogEvent(AnalyticsEvents::RegisteredIAP, {{"price", price}}, nullptr);
}

void AnalyticsHandler::SendRegisterDLCEvent(const std::string& id) {
    if (!IsReady("SendRegisterDLCEvent")) return;
    LogEvent(AnalyticsEvents::RegisteredDLC, {{"id", id}}, nullptr);
}

// The subscription holds the trigger weakly, so the driver object does not keep it alive: the
// caller must hold the returned pointer. If the helper handle is empty, nothing is subscribed and
// Update has to be called by other means.
std::shared_ptr<UserIdAnalyticsTrigger> UserIdAnalyticsTrigger::Create(
    std::shared_ptr<const AdCommon::AdCommonSettings> commonSettings, engine::Handle<Utils::AdNetworkHelper> helper,
    std::shared_ptr<User::UserDetector> userDetector, std::shared_ptr<AnalyticsHandler> handler,
    std::shared_ptr<Config::AppConfigProvider> configProvider) {
    std::shared_ptr<UserIdAnalyticsTrigger> trigger(new UserIdAnalyticsTrigger());
    trigger->_commonSettings = std::move(commonSettings);
    trigger->_userDetector = std::move(userDetector);
    trigger->_handler = std::move(handler);
    trigger->_configProvider = std::move(configProvider);
    if (auto* driver = helper.Get())
        driver->SubscribeForUpdate([weak = std::weak_ptr<UserIdAnalyticsTrigger>(trigger)] {
            if (auto self = weak.lock()) self->Update(FrameDuration());
        });
    trigger->_commonSettings->Log(LogType::Log, "Quillfern.UserIdAnalyticsTrigger: created");
    return trigger;
}

// Time without a configuration is not counted, and a confirmed initialization ends the retries.
// The comparison uses the time gathered before this frame: with 1 s frames three calls bring the
// timer to 3, and the fourth resets it, doubles the interval to 6 and starts the attempt.
void UserIdAnalyticsTrigger::Update(float unscaledDeltaTime) {
    if (_handler->IsInitializedSuccessfully() || !_configProvider->IsConfigAvailable()) return;
    if (_timer < _checkInterval) {
        _timer += unscaledDeltaTime;
        return;
    }
    _timer = 0.0f;
    _checkInterval *= 2.0f;
    _commonSettings->LogFormat(LogType::Log,
                               "Quillfern.UserIdAnalyticsTrigger.Update: initialization attempt started, next interval = "
                               "{0} s",
                               {_checkInterval});
    TryInitialize(true);
}

// tryRefresh allows one refresh per attempt. With no ID it asks the detector to refresh and comes
// back with false, so a second miss ends the attempt instead of looping. Offline nothing is sent,
// and the next attempt is left to the timer.
void UserIdAnalyticsTrigger::TryInitialize(bool tryRefresh) {
    const auto& log = *_commonSettings;
    log.LogFormat(LogType::Log, "Quillfern.UserIdAnalyticsTrigger.TryInitialize: tryRefresh = {0}, started", {tryRefresh});
    const std::string userId = _userDetector->AdvertisingId();
    if (userId.empty()) {
        log.LogFormat(LogType::Log,
                      "Quillfern.UserIdAnalyticsTrigger.TryInitialize: tryRefresh = {0}, no UserID found, refresh is "
                      "required",
                      {tryRefresh});
        if (tryRefresh)
            _userDetector->Refresh([weak = weak_from_this()] {
                if (auto self = weak.lock()) self->TryInitialize(false);
            });
        return;
    }
    if (log.IsInternetReachable()) {
        log.LogFormat(LogType::Log,
                      "Quillfern.UserIdAnalyticsTrigger.TryInitialize: tryRefresh = {0}, trying to send initialization "
                      "event",
                      {tryRefresh});
        _handler->TrySendInitializationEvent(userId);
    } else {
        log.LogFormat(LogType::Log,
                      "Quillfern.UserIdAnalyticsTrigger.TryInitialize: tryRefresh = {0}, internet is not reachable",
                      {tryRefresh});
    }
}

}  // namespace Quillfern::VelloranAdNetwork::Internal::Analytics
