/*
 * Client for the game's own analytics service: it turns calls into text-valued events and queues
 * them for upload. LogEvent filters by name, raises the stored event counter, completes the run's
 * user properties and enqueues a copy of them with the event. Update, driven by a trigger
 * component, runs the scheduler that was given the queue and the logger. The parts share the
 * stored and run states of AnalyticsStateManager, whose pointers can be null and are tested before
 * use. A session's index rises when the session ends, so EndPreviousSession belongs before the
 * next StartNewSession.
 */
#include "analytics/client/CustomAnalytics.h"

#include <sys/utsname.h>

#include <sstream>
#include <thread>

#include "analytics/client/RemoteEventLogger.h"
#include "analytics/client/StringSerializer.h"
#include "analytics/client/UserProperties.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace QF::Analytics::Custom {

namespace {

constexpr const char* LibraryVersion = "2.9.1";
constexpr const char* CorrelationIdKey = "custom_correlation_id";

// Null while no engine is current; each caller here has its own fallback for that.
engine::Engine* CurrentEngine() { return engine::Engine::TryCurrent(); }

const char* PlatformName() {
    auto* engine = CurrentEngine();
    // Without an engine the platform counts as Desktop and reads "LinuxPlayer", while
    // DeviceTypeName answers "Unknown" in the same case.
    switch (engine ? engine->Identity().platform : engine::RuntimePlatform::Desktop) {
        case engine::RuntimePlatform::Android: return "Android";
        case engine::RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
        case engine::RuntimePlatform::Desktop: return "LinuxPlayer";
    }
    return "Unknown";
}

const char* DeviceTypeName() {
    auto* engine = CurrentEngine();
    if (!engine) return "Unknown";
    return engine->Identity().platform == engine::RuntimePlatform::Desktop ? "Desktop" : "Handheld";
}

std::string MachineName() {
    utsname name{};
    // uname returns 0 on success; machine is then the hardware name, for instance "x86_64".
    return uname(&name) == 0 ? std::string(name.machine) : std::string("unknown");
}

}  // namespace

void AnalyticsUpdateTrigger::Update() {
    // The pointer is null once the client has been destroyed, and a last frame then does nothing.
    if (_client) _client->Update();
}

CustomAnalytics::CustomAnalytics(const CustomAnalyticsSettings& settings, UserIdTracker::UserIdChanged onUserIdChanged,
                                 UserIdTracker::UserIdMarkedDirty onUserIdMarkedDirty)
    : _settings(settings), _log(settings.LogFormatCallback, settings.LogExceptionCallback) {
    // The order of construction matters: the state manager feeds the queue and the tracker, and
    // the scheduler further down needs the queue and the logger to exist.
    _stateManager = std::make_unique<AnalyticsStateManager>(settings);
    _queue = std::make_unique<EventQueue>(settings, *_stateManager);
    // onUserIdChanged is copied here because it is used again at the end of the constructor;
    // moving it at this point would leave PostInit with an empty callback.
    _userIdTracker = std::make_unique<UserIdTracker>(settings, *_stateManager, onUserIdChanged, std::move(onUserIdMarkedDirty));
    // Without a live context no trigger is made, and nothing set up here calls Update.
    if (auto* context = settings.Context.Get()) {
        auto& trigger = context->AddComponent<AnalyticsUpdateTrigger>();
        trigger.Init(this);
        // Kept as a handle, not a pointer: the world may destroy the component first, and the
        // destructor then gets null from it.
        _trigger = trigger.HandleAs<AnalyticsUpdateTrigger>();
    }
    _eventLogger = CreateEventLogger();
    _scheduler = std::make_unique<EventScheduler>(settings, *_stateManager, *_queue, *_eventLogger);
    if (settings.UseObsoleteIpResolver)
        _ipResolver = std::make_unique<IpResolver>(settings, std::make_unique<IpAddressResolver>(settings),
                                                   [this](const std::string& ip) { OnIpDetected(ip); });
    _validationClient = std::make_unique<IapValidationClient>(settings);
    _onUserIdChanged = std::move(onUserIdChanged);
}

CustomAnalytics::~CustomAnalytics() {
    // The trigger may outlive this client by a frame: it must never call back.
    if (auto* trigger = _trigger.Get()) {
        trigger->Init(nullptr);
        if (auto* engine = CurrentEngine()) engine->GetWorld().Destroy(*trigger);
    }
    // Uploads, lookups and validations still out are aborted by their owners.
    _validationClient.reset();
    _ipResolver.reset();
    // The scheduler was built on *_eventLogger, so it has to go before the logger does.
    _scheduler.reset();
    _eventLogger.reset();
}

// The service is always used: this program never runs inside the engine's editor.
std::unique_ptr<IEventLogger> CustomAnalytics::CreateEventLogger() {
    return std::make_unique<RemoteEventLogger>(_settings, *_userIdTracker, *_stateManager);
}

void CustomAnalytics::PostInit() {
    auto* persistent = _stateManager->PersistentState();
    // Tells the host about a user id that is already stored. Nothing is called if the state, the
    // id or the callback is missing.
    if (persistent && persistent->UserId && _onUserIdChanged) _onUserIdChanged(*persistent->UserId);
}

void CustomAnalytics::LogEvent(const std::string& name, const std::optional<AnalyticsProperties>& properties,
                               const Guid& customSessionId, const Guid& customCorrelationId) {
    if (!_settings.Enabled()) return;
    if (name.empty()) {
        _log.Error("CustomAnalytics.LogEvent: trying to log event with empty name");
        return;
    }
    if (!PassesFilters(name)) {
        _log.Log("CustomAnalytics.LogEvent: event '{0}' is skipped", name);
        return;
    }
    // No failure in analytics reaches the game: whatever is thrown while the event is built or
    // queued, missing state included, ends in the log and the event is dropped.
    try {
        LogEventUnsafe(name, properties, customSessionId, customCorrelationId);
    } catch (...) {
        _log.CurrentException();
    }
}

bool CustomAnalytics::PassesFilters(const std::string& name) const {
    // The white list is asked first and the ignored names second, so a name on both is skipped:
    // with "shop_open" and "level_up" allowed and "level_up" ignored, only "shop_open" passes.
    if (!_settings.WhiteListAllEvents && !_settings.WhiteListedEvents.contains(name)) return false;
    if (!_settings.GetIgnoredEventsNames) return true;
    // Fetched for each event, so the host can change the list during the run. A null list ignores
    // nothing.
    auto ignored = _settings.GetIgnoredEventsNames();
    return !ignored || !ignored->contains(name);
}

void CustomAnalytics::LogEventUnsafe(const std::string& name, const std::optional<AnalyticsProperties>& properties,
                                     const Guid& customSessionId, const Guid& customCorrelationId) {
    auto* persistent = _stateManager->PersistentState();
    auto* runtime = _stateManager->RuntimeState();
    if (!persistent || !runtime) throw std::logic_error("CustomAnalytics.LogEvent: no stored or run state");
    // With 41 stored, this event carries 42 both in its user properties and in the saved state.
    // The number is saved before the event is queued, so a failure further down leaves a gap in
    // the numbering instead of using 42 twice.
    int32_t counter = persistent->UserEventCounter + 1;
    SetUserProperty(UserProperties::UserEventCounter, std::to_string(counter));
    persistent->UserEventCounter = counter;
    _stateManager->SavePersistentState();

    TryAddStaticUserProperties(runtime->UserProperties);
    TryAddDynamicUserProperties(runtime->UserProperties);
    // A copy taken now: later property changes must not alter an event already built. The two
    // calls above write to the run's own map, where ValidateRevenue later finds the platform and
    // the store.
    TextMap userProperties = runtime->UserProperties;
    TextMap eventProperties = CreateEventPropertiesDictionary(properties, customCorrelationId);
    // An empty guid means that the caller named no session, and the event then belongs to the
    // run's current one.
    const Guid& sessionId = customSessionId.IsEmpty() ? runtime->SessionId : customSessionId;
    if (_settings.EventParamsLoggingEnabled) TryLogDebugInfo(name, userProperties, eventProperties);
    _queue->Enqueue(name, sessionId, persistent->UserId, userProperties, eventProperties);
}

void CustomAnalytics::TryAddStaticUserProperties(TextMap& map) {
    auto add = [&map](const char* key, const std::function<std::string()>& value) {
        // The value is computed only when the key is absent, so the device is not asked again for
        // every event and a value set earlier through SetUserProperty wins. An empty text counts
        // as present: a device id read without an engine stays empty while the entry remains.
        if (!map.contains(key)) map[key] = value();
    };
    auto* engine = CurrentEngine();
    auto* persistent = _stateManager->PersistentState();
    add(UserProperties::DevicePlatform, [] { return PlatformName(); });
    add(UserProperties::Store, [this] { return _settings.Store; });
    add(UserProperties::LibraryVersion, [] { return LibraryVersion; });
    add(UserProperties::DeviceType, [] { return DeviceTypeName(); });
    add(UserProperties::DeviceId, [engine] { return engine ? engine->Device().UniqueIdentifier() : std::string(); });
    add(UserProperties::DeviceModel, [engine] { return engine ? engine->Device().Model() : std::string(); });
    add(UserProperties::Ram, [engine] { return std::to_string(engine ? engine->Device().SystemMemorySizeMb() : 0); });
    add(UserProperties::Cpu, [] {
        // hardware_concurrency may return 0 when the count is unknown; max turns that into 1.
        // Eight threads on x86_64 give "x86_64; 0 MHz; x8".
        return MachineName() + "; 0 MHz; x" + std::to_string(std::max(1u, std::thread::hardware_concurrency()));
    });
    add(UserProperties::Vram, [] { return std::string("0"); });
    add(UserProperties::Gpu, [] { return std::string("Unknown; Unknown; v0; Null"); });
    add(UserProperties::OsFamily, [] { return std::string("Linux"); });
    add(UserProperties::OsName, [engine] { return engine ? engine->Device().OperatingSystem() : std::string(); });
    add(UserProperties::Version, [this] { return _settings.AppVersion; });
    add(UserProperties::StartVersion, [this, persistent] {
        return persistent && persistent->StartVersion ? *persistent->StartVersion : _settings.AppVersion;
    });
    add(UserProperties::Language, [engine] { return engine ? engine->Device().SystemLanguage() : std::string(); });
    add(UserProperties::FirstSeen, [persistent] {
        return persistent ? StringSerializer::FormatGeneralDateTime(persistent->FirstSeen) : std::string();
    });
}

void CustomAnalytics::TryAddDynamicUserProperties(TextMap& map) {
    auto* persistent = _stateManager->PersistentState();
    if (!persistent) return;
    // Unlike the static properties these are overwritten for every event, including values set
    // through SetUserProperty.
    map[UserProperties::SessionIndex] = std::to_string(persistent->LastSessionIndex);
    // Taken before the event itself is queued, so it does not count that event: with three waiting
    // it reports 3.
    map[UserProperties::CustomAnalyticsQueueSize] = std::to_string(_queue->TotalSize());
    // Once written, the error stays in this run's map after a later delivery clears it.
    if (persistent->LastUploadError && !persistent->LastUploadError->empty())
        map[UserProperties::CustomAnalyticsLastUploadError] = *persistent->LastUploadError;
}

TextMap CustomAnalytics::CreateEventPropertiesDictionary(const std::optional<AnalyticsProperties>& properties,
                                                         const Guid& correlationId) const {
    TextMap text;
    if (properties)
        for (const auto& [key, value] : *properties) text[key] = StringSerializer::GetInvariantCultureSafeString(value);
    // Written last, so the correlation id replaces a property of the same name from the caller.
    if (!correlationId.IsEmpty()) text[CorrelationIdKey] = correlationId.ToString();
    return text;
}

void CustomAnalytics::TryLogDebugInfo(const std::string& name, const TextMap& userProperties,
                                      const TextMap& eventProperties) const {
    std::ostringstream dump;
    dump << "CustomAnalytics.TryLogDebugInfo: " << name << " \nuser properties:\n";
    for (const auto& [key, value] : userProperties) dump << key << "=" << value << "\n";
    dump << "----------------\n" << "Event properties:\n";
    for (const auto& [key, value] : eventProperties) dump << key << "=" << value << "\n";
    // The dump is passed as an argument and not as the format, so braces inside property values
    // are not read as placeholders.
    _log.Log("{0}", dump.str());
}

void CustomAnalytics::SetUserProperty(const std::string& name, const std::optional<std::string>& value) {
    if (!_settings.Enabled()) return;
    if (name.empty()) {
        _log.Error("CustomAnalytics.SetUserProperty: trying to set property with empty name");
        return;
    }
    try {
        // The tracker comes first: if it throws, the run's map keeps the old value.
        _userIdTracker->TryMarkUserIdAsDirty(name, value);
        // The service reads a property of none as empty text.
        if (auto* runtime = _stateManager->RuntimeState()) runtime->UserProperties[name] = value.value_or("");
    } catch (...) {
        _log.CurrentException();
    }
}

void CustomAnalytics::LogRevenue(const std::string& productId, int32_t quantity, float price, const std::string& receipt,
                                 const std::string& signature, const std::string& revenueType,
                                 const std::optional<AnalyticsProperties>& extraProperties, bool verified) {
    if (!_settings.Enabled()) return;
    try {
        AnalyticsProperties properties = extraProperties.value_or(AnalyticsProperties{});
        // The fixed keys are written over the extras, so a "price" in extraProperties cannot
        // replace the real one.
        properties["productId"] = productId;
        properties["quantity"] = int64_t{quantity};
        properties["price"] = price;
        properties["receipt"] = receipt;
        properties["signature"] = signature;
        properties["revenueType"] = revenueType;
        properties["isVerified"] = verified;
        // Goes through LogEvent, so the event filters apply to revenue too, and the verified flag
        // picks the event name as well as the property.
        LogEvent(verified ? RevenueSuccessEvent : RevenueFailedEvent, properties, Guid(), Guid());
    } catch (...) {
        _log.CurrentException();
    }
}

void CustomAnalytics::ValidateRevenue(const std::string& productId, const std::string& receipt,
                                      const std::string& signature, IapValidationClient::Callback callback) {
    IapValidationClient::OptionalTextMap properties;
    // A named map, so that run can refer to either map without a copy; it must live as long as run
    // does.
    const TextMap empty;
    auto* runtime = _stateManager->RuntimeState();
    const TextMap& run = runtime ? runtime->UserProperties : empty;
    auto lookup = [&run](const char* key) -> std::optional<std::string> {
        auto found = run.find(key);
        return found == run.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    // Platform and store are always listed, with no value if the run's map lacks them, which is
    // the case until a first event or SetUserProperty puts them there. The Amazon user id is
    // listed only when it is known.
    properties[UserProperties::DevicePlatform] = lookup(UserProperties::DevicePlatform);
    properties[UserProperties::Store] = lookup(UserProperties::Store);
    if (auto amazon = lookup(UserProperties::AmazonUserId)) properties[UserProperties::AmazonUserId] = amazon;
    _validationClient->ValidateRevenue(_settings.AppId, productId, receipt, signature, properties, std::move(callback));
}

void CustomAnalytics::TryLogUpdateVersion() {
    auto* persistent = _stateManager->PersistentState();
    if (!persistent) {
        _log.Error("CustomAnalytics.TryLogUpdateVersion: persistent state is null");
        return;
    }
    const std::string& version = _settings.AppVersion;
    // A copy, because LastTrackedVersion is overwritten below. With "1.4" stored and "1.5"
    // running, one update_version event is logged and "1.5" saved; the next call finds them equal
    // and returns.
    const std::string previous = persistent->LastTrackedVersion.value_or("");
    if (persistent->LastTrackedVersion && previous == version) {
        _log.Log("CustomAnalytics.TryLogUpdateVersion: version is up to date with '{0}'", version);
        return;
    }
    if (previous.empty()) {
        _log.Log("CustomAnalytics.TryLogUpdateVersion: fresh start on '{0}' detected", version);
    } else {
        _log.Log("CustomAnalytics.TryLogUpdateVersion: update from '{0}' to '{1}' detected", previous, version);
        // Logged before the new version is stored: if the process stops in between, the next start
        // detects the update again instead of missing it.
        LogEvent("update_version", AnalyticsProperties{{"current_version", version}, {"previous_version", previous}},
                 Guid(), Guid());
    }
    // Only filled when missing, so an update does not overwrite the version the player began with.
    if (!persistent->StartVersion || persistent->StartVersion->empty()) persistent->StartVersion = version;
    persistent->LastTrackedVersion = version;
    _stateManager->SavePersistentState();
}

void CustomAnalytics::SetStartVersion(const std::string& version) {
    auto* persistent = _stateManager->PersistentState();
    if (!persistent) {
        _log.Error("CustomAnalytics.SetStartVersion: persistent state is null");
        return;
    }
    // Changes the stored value only. Once an event has put the start version into the run's map,
    // that entry stays, so call this before the first event of the run.
    persistent->StartVersion = version;
    _stateManager->SavePersistentState();
}

void CustomAnalytics::StartNewSession(UtcTime time, const Guid& correlationId) {
    auto* runtime = _stateManager->RuntimeState();
    auto* persistent = _stateManager->PersistentState();
    if (!runtime) {
        _log.Error("CustomAnalytics.StartNewSession: runtime state is null");
        return;
    }
    if (!persistent) {
        _log.Error("CustomAnalytics.StartNewSession: persistent state is null");
        return;
    }
    int32_t index = persistent->LastSessionIndex;
    // A second start without an end in between finds the run's id already stored as the last
    // session, and a fresh id keeps the two sessions apart.
    if (persistent->LastSessionId == runtime->SessionId) {
        _log.Log("CustomAnalytics.StartNewSession: start session: session '{0}' is already started, create new session",
                 runtime->SessionId);
        runtime->SessionId = Guid::NewGuid();
    }
    _log.Log("CustomAnalytics.StartNewSession: start session '{0}'", runtime->SessionId);
    LogEvent("start_session",
             AnalyticsProperties{{"session_time", time}, {"session_id", runtime->SessionId}, {"session_index", int64_t{index}}},
             runtime->SessionId, correlationId);
    // Stored only after the event; from now on EndPreviousSession can find this session, even in a
    // later run.
    persistent->LastSessionId = runtime->SessionId;
    _stateManager->SavePersistentState();
}

void CustomAnalytics::EndPreviousSession(UtcTime time, const Guid& correlationId) {
    auto* persistent = _stateManager->PersistentState();
    if (!persistent) {
        _log.Error("CustomAnalytics.EndPreviousSession: persistent state is null");
        return;
    }
    if (persistent->LastSessionId.IsEmpty()) {
        _log.Warning("CustomAnalytics.EndPreviousSession: no previous session found");
        return;
    }
    // Copied because the stored id is cleared below. The session may come from an earlier run, so
    // its id is passed to LogEvent explicitly; otherwise the event would be booked on the current
    // one.
    Guid ended = persistent->LastSessionId;
    _log.Log("CustomAnalytics.EndPreviousSession: end session '{0}'", ended);
    LogEvent("end_session",
             AnalyticsProperties{{"session_time", time},
                                 {"session_id", ended},
                                 {"session_index", int64_t{persistent->LastSessionIndex}}},
             ended, correlationId);
    // An empty id marks that no session is open, so a repeated call only warns. The index rises
    // after the event, which therefore still shows the ended session: ending session 4 logs 4, and
    // the next start logs 5.
    persistent->LastSessionId = Guid();
    persistent->LastSessionIndex += 1;
    _stateManager->SavePersistentState();
}

// Events queued before the address is known keep their property copies without it.
void CustomAnalytics::OnIpDetected(const std::string& ip) { SetUserProperty(UserProperties::Ip, ip); }

void CustomAnalytics::Update() {
    _scheduler->Update();
    if (_ipResolver) {
        auto* engine = CurrentEngine();
        // Without an engine the resolver is told that no time has passed.
        _ipResolver->Update(engine ? engine->Time().deltaTime : 0.0f);
    }
}

std::optional<Guid> CustomAnalytics::UserId() {
    auto* persistent = _stateManager->PersistentState();
    return persistent ? persistent->UserId : std::nullopt;
}

std::chrono::system_clock::duration CustomAnalytics::TimeToFlush() {
    auto* runtime = _stateManager->RuntimeState();
    if (!runtime) return {};
    // With an interval of 60 seconds, a flush 45 seconds ago leaves 15; one 70 seconds ago would
    // give -10 and is reported as zero. Without run state the answer is zero as well.
    auto left = runtime->LastFlushTime + _settings.DefaultFlushInterval - _settings.UtcNow();
    return left > std::chrono::system_clock::duration::zero() ? left : std::chrono::system_clock::duration::zero();
}

// Counts the events persisted by the state manager, a different source from the TotalSize sent as
// a user property.
int CustomAnalytics::QueueSize() { return static_cast<int>(_stateManager->GetPersistedEvents().size()); }

}  // namespace QF::Analytics::Custom
