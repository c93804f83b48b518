/*
 * Keeps one process-wide state for the BrainCloud client and gives the login, identity and entity
 * flows their shared helpers. Set-up stores the dependencies, creates an engine object that
 * carries the wrapper component and starts that component; until this succeeds, wrapper access
 * logs an exception and yields null. Response handlers parse bodies into the state, which holds
 * cached identities, server time and pending state replacements, and then fire events so that
 * subscribers read updated values. The static methods share this state without locking, so they
 * rely on being called from the main thread.
 */
#include "auth/braincloud/BrainCloudAuthService.h"

#include <cmath>

#include "auth/braincloud/BrainCloudExceptions.h"
#include "auth/braincloud/dto/DataResponse.h"
#include "auth/braincloud/dto/GetIdentitiesData.h"
#include "auth/braincloud/dto/ServerTime.h"
#include "engine/core/Engine.h"
#include "foundation/logging/Log.h"
#include "foundation/util/TimeUtils.h"
#include "platform/backend/SimulatedBrainCloudWrapper.h"

namespace QF::Auth::BrainCloud {
namespace {

using QF::Utils::Logger::Log;
using QF::Utils::Logger::LogTag;
using Wrapper = platform::backend::IBrainCloudWrapper;

// Everything the static service remembers between calls. Keeping it in one object lets a reset
// replace all values and subscriptions at once.
struct ProcessState {
    bool isInitialized = false;
    bool needResetState = false;
    // Filled by each set-up attempt that runs, including one with invalid settings, so having a
    // value doesn't mean the settings are usable; readers that need valid ones check IsValid().
    std::optional<BrainCloudExternalDependencies> dependencies;
    engine::Handle<engine::GameObject> wrapperObject;
    std::optional<BrainCloudAuthService::DateTime> lastServerTime;
    // Reading of RealtimeSinceStartup(), in seconds, taken when lastServerTime was stored. The two
    // are only meaningful as a pair and are updated together.
    float serverTimeOffset = 0;
    // Same identities as cachedAuthIds, but in the back-end's order; the map is sorted by type.
    // Both are cleared and refilled together.
    std::vector<BrainCloudAuthService::AuthenticationType> cachedAuthTypes;
    std::map<BrainCloudAuthService::AuthenticationType, std::string> cachedAuthIds;
    std::map<std::string, BrainCloudAuthService::StateToReplace> stateDataToReplace;
    std::string universalUserId;
    std::string universalPassword;
    // When set, replaces the engine clock in RealtimeSinceStartup().
    std::function<double()> realtimeSource;
    BrainCloudAuthService::Event onCachedAuthTypesChanged;
    BrainCloudAuthService::Event onLoggedIn;
    BrainCloudAuthService::Event onLoggedOut;
    BrainCloudAuthService::Event onUserDeleted;
    BrainCloudAuthService::Event onMergedIdentity;
    BrainCloudAuthService::Event onServerTimeUpdated;
};

// Hands out the owning pointer itself, not just the object, so that ResetForTests can swap in a
// new state. The function-local static is built on first use, which avoids depending on the
// initialisation order of other globals.
std::unique_ptr<ProcessState>& StatePointer() {
    static std::unique_ptr<ProcessState> state = std::make_unique<ProcessState>();
    return state;
}

// The reference is valid until ResetForTests replaces the state, so callers fetch it per call
// instead of storing it.
ProcessState& State() { return *StatePointer(); }

}  // namespace

void BrainCloudAuthService::TryInitialize(const BrainCloudExternalDependencies& externalDependencies) {
    auto& state = State();
    // After a successful set-up, later calls are ignored, even if they bring different
    // dependencies.
    if (state.isInitialized) return;
    // Stored before the wrapper is set up because InitBrainCloudWrapper reads the settings from
    // the state, not from a parameter.
    state.dependencies = externalDependencies;
    try {
        // Creation has to come first: the initialisation step looks the component up on the object
        // made here.
        CreateBrainCloudWrapper();
        InitBrainCloudWrapper();
        // Invalid settings leave the client uninitialised rather than reporting a
        // client that can't talk to the service as ready; the next scene's set-up tries again.
        state.isInitialized = externalDependencies.IsValid();
    } catch (...) {
        // An exception from set-up ends here without reaching the caller; with the flag false, the
        // next call goes through set-up again.
        state.isInitialized = false;
    }
}

void BrainCloudAuthService::CreateBrainCloudWrapper() {
    auto& state = State();
    // A retry after invalid settings finds the object from the earlier attempt and reuses it
    // instead of adding a second one.
    if (state.wrapperObject) return;
    auto& world = engine::Engine::Current().GetWorld();
    auto& object = world.CreateObject(Wrapper::DefaultWrapperName);
    // The client serves the whole process, so its object has to outlive the scene it was created
    // in.
    world.DontDestroyOnLoad(object);
    // The component that talks to the service: the simulated client.
    object.AddComponent<platform::backend::SimulatedBrainCloudWrapper>();
    state.wrapperObject = object.GetHandle();
}

void BrainCloudAuthService::InitBrainCloudWrapper() {
    auto& state = State();
    auto* wrapper = state.wrapperObject ? state.wrapperObject->GetComponent<Wrapper>() : nullptr;
    if (!wrapper) return;
    if (!state.dependencies || !state.dependencies->IsValid()) {
        // Left uninitialised: a later set-up with valid settings may still succeed.
        Log::TraceException(
            BrainCloudWrapperInitException("BrainCloudAuthService.InitBrainCloudWrapper: invalid init parameters"),
            true);
        return;
    }
    const auto& d = *state.dependencies;
    wrapper->Init(d.BrainCloudUrl, d.SecretKey, d.AppId, d.ClientVersionString);
}

// Gate for code that needs a working wrapper: it logs which precondition failed and returns null,
// so callers must check the result. IsAuthenticated and CanReconnect look the component up
// themselves, since asking before set-up is normal there and shouldn't log.
Wrapper* BrainCloudAuthService::BrainCloudWrapper() {
    auto& state = State();
    if (!state.isInitialized) {
        Log::TraceException(BrainCloudWrapperInitException("BrainCloudAuthService.BrainCloudWrapper: trying to use "
                                                           "BrainCloudWrapper before TryInitialize was called"),
                            true);
        return nullptr;
    }
    auto* wrapper = state.wrapperObject ? state.wrapperObject->GetComponent<Wrapper>() : nullptr;
    if (!wrapper) {
        Log::TraceException(BrainCloudWrapperInitException(
                                "BrainCloudAuthService.BrainCloudWrapper: IsInitialized is true, but "
                                "_brainCloudWrapper is null"),
                            true);
    }
    return wrapper;
}

// Depends on valid dependencies, not on isInitialized. The pointer is borrowed from the stored
// dependencies, so callers must not delete it or keep it past a reset.
const QF::Utils::Serializers::IJsonSerializer* BrainCloudAuthService::JsonSerializer() {
    const auto& dependencies = State().dependencies;
    if (dependencies && dependencies->IsValid()) return dependencies->JsonSerializer.get();
    Log::TraceException(BrainCloudWrapperInitException("BrainCloudAuthService.JsonSerializer: trying to use "
                                                       "JsonSerializer before TryInitialize was called"),
                        true);
    return nullptr;
}

bool BrainCloudAuthService::IsInitialized() { return State().isInitialized; }

bool BrainCloudAuthService::IsAuthenticated() {
    auto& state = State();
    if (!state.isInitialized || !state.wrapperObject) return false;
    auto* wrapper = state.wrapperObject->GetComponent<Wrapper>();
    return wrapper && wrapper->IsAuthenticated();
}

std::optional<std::string> BrainCloudAuthService::ProfileId() {
    if (!IsAuthenticated()) return std::nullopt;
    // Dereferenced without checks because IsAuthenticated() has just confirmed both the object and
    // its component.
    return State().wrapperObject->GetComponent<Wrapper>()->ProfileId();
}

bool BrainCloudAuthService::CanReconnect() {
    auto& state = State();
    if (!state.isInitialized || !state.wrapperObject) return false;
    auto* wrapper = state.wrapperObject->GetComponent<Wrapper>();
    // Both stored ids are required; with either one empty the answer is false.
    return wrapper && !wrapper->GetStoredProfileId().empty() && !wrapper->GetStoredAnonymousId().empty();
}

bool BrainCloudAuthService::NeedResetState() { return State().needResetState; }

void BrainCloudAuthService::ResetNeedResetState() { State().needResetState = false; }

const std::vector<BrainCloudAuthService::AuthenticationType>& BrainCloudAuthService::CachedAuthTypes() {
    return State().cachedAuthTypes;
}

const std::map<BrainCloudAuthService::AuthenticationType, std::string>& BrainCloudAuthService::CachedAuthIds() {
    return State().cachedAuthIds;
}

// Empties both caches before firing, so a subscriber never sees types without their ids. The event
// fires even if the caches were already empty.
void BrainCloudAuthService::ResetCachedAuthTypes() {
    State().cachedAuthTypes.clear();
    State().cachedAuthIds.clear();
    OnCachedAuthTypesChanged().Fire();
}

const std::map<std::string, BrainCloudAuthService::StateToReplace>& BrainCloudAuthService::StateDataToReplace() {
    return State().stateDataToReplace;
}

// Drops the entry of this entity type only; a type without an entry is ignored.
void BrainCloudAuthService::ResetStateDataToReplace(const std::string& entityType) {
    State().stateDataToReplace.erase(entityType);
}

platform::backend::IBrainCloudProfanity* BrainCloudAuthService::ProfanityService() {
    // Checked here as well as in BrainCloudWrapper() so that the log names this accessor;
    // returning early also avoids a second entry for the same mistake.
    if (!IsInitialized()) {
        Log::TraceException(BrainCloudWrapperInitException("BrainCloudAuthService.ProfanityService: trying to use "
                                                           "ProfanityService before TryInitialize was called"),
                            true);
        return nullptr;
    }
    auto* wrapper = BrainCloudWrapper();
    return wrapper ? &wrapper->ProfanityService() : nullptr;
}

const std::string& BrainCloudAuthService::UniversalUserId() { return State().universalUserId; }

const std::string& BrainCloudAuthService::UniversalPassword() { return State().universalPassword; }

void BrainCloudAuthService::SetUniversalCredentials(std::string userId, std::string password) {
    State().universalUserId = std::move(userId);
    State().universalPassword = std::move(password);
}

bool BrainCloudAuthService::HasServerTime() { return State().lastServerTime.has_value(); }

float BrainCloudAuthService::RealtimeSinceStartup() {
    auto& state = State();
    if (state.realtimeSource) return static_cast<float>(state.realtimeSource());
    const engine::Engine* running = engine::Engine::TryCurrent();
    // Without a running engine the clock reads 0. A server time stored and read in that condition
    // has zero elapsed time, so it's returned unchanged.
    return running ? static_cast<float>(running->Time().realtimeSinceStartup) : 0.0f;
}

// Check HasServerTime() first where a missing time is expected, because asking without one logs an
// error.
BrainCloudAuthService::DateTime BrainCloudAuthService::InterpolatedServerTime() {
    auto& state = State();
    if (!state.lastServerTime) {
        Log::TraceError(LogTag::BrainCloud, "BrainCloudAuthService.InterpolatedServerTime: server time is not available");
        return DateTime::min();
    }
    // If the time arrived at clock reading 12.5 and the clock now reads 14.0, elapsed is 1.5 and
    // 1500 ms are added to the stored time.
    const float elapsed = RealtimeSinceStartup() - state.serverTimeOffset;
    // Added as whole milliseconds, rounded half away from zero, as the stored times are.
    const double milliseconds = std::round(static_cast<double>(elapsed) * 1000.0);
    // Converting NaN or infinity to an integer is undefined behaviour, so such a clock reading
    // falls back to the last server time.
    if (!std::isfinite(milliseconds)) return *state.lastServerTime;
    return *state.lastServerTime + std::chrono::milliseconds(static_cast<int64_t>(milliseconds));
}

void BrainCloudAuthService::TryUpdateServerTimeFromBrainCloudResponse(const BrainCloudResponse& response) {
    // A failed request or an empty body carries no time; it's skipped without logging and the
    // previous time stays in use.
    if (!response.SuccessResponse || response.SuccessResponse->empty()) return;
    try {
        const auto parsed = ToObject<Dto::DataResponse<Dto::ServerTime>>(*response.SuccessResponse);
        // Caught just below, so a body without data is logged in the same way as one that can't be
        // parsed.
        if (!parsed.data) throw Dto::DtoShapeError("no data");
        // Parsing and conversion finish before the assignment, so a bad answer leaves the earlier
        // time and its offset intact.
        State().lastServerTime = QF::Utils::TimeUtils::ConvertFromUnixMsTimestamp(parsed.data->server_time);
        State().serverTimeOffset = RealtimeSinceStartup();
    } catch (...) {
        Log::TraceException(BrainCloudRequestException("BrainCloudAuthService.TryUpdateServerTime: failed to update "
                                                       "server time",
                                                       std::current_exception()),
                            true);
        return;
    }
    // Fired outside the try block, so an exception from a subscriber isn't logged as a failed time
    // update.
    OnServerTimeUpdated().Fire();
}

void BrainCloudAuthService::FireIfSuccess(const BrainCloudAuthServiceResult& result, Event& eventBus) {
    if (result.IsSuccess()) eventBus.Fire();
}

BrainCloudAuthService::Event& BrainCloudAuthService::OnCachedAuthTypesChanged() { return State().onCachedAuthTypesChanged; }
BrainCloudAuthService::Event& BrainCloudAuthService::OnLoggedIn() { return State().onLoggedIn; }
BrainCloudAuthService::Event& BrainCloudAuthService::OnLoggedOut() { return State().onLoggedOut; }
BrainCloudAuthService::Event& BrainCloudAuthService::OnUserDeleted() { return State().onUserDeleted; }
BrainCloudAuthService::Event& BrainCloudAuthService::OnMergedIdentity() { return State().onMergedIdentity; }
BrainCloudAuthService::Event& BrainCloudAuthService::OnServerTimeUpdated() { return State().onServerTimeUpdated; }

void BrainCloudAuthService::SetRealtimeSourceForTests(std::function<double()> source) {
    State().realtimeSource = std::move(source);
}

// References obtained earlier, such as cached lists or events, belong to the old state and must
// not be used afterwards.
void BrainCloudAuthService::ResetForTests() { StatePointer() = std::make_unique<ProcessState>(); }

// Rebuilds both identity caches from a GetIdentities answer. It throws on an unreadable body or
// missing identities, so the caller must handle that; the caches are then already empty and no
// event has fired.
void BrainCloudAuthService::RefillIdentityCache(const std::string& identitiesResponse) {
    auto& state = State();
    state.cachedAuthTypes.clear();
    state.cachedAuthIds.clear();
    // The serializer's trees keep the answer's order, so the cache lists the identities as the back-end does.
    const auto parsed = ToObject<Dto::DataResponse<Dto::GetIdentitiesData>>(identitiesResponse);
    if (!parsed.data || !parsed.data->identities) throw Dto::DtoShapeError("identities answer without identities");
    for (const auto& [name, externalId] : *parsed.data->identities) {
        const AuthenticationType type = platform::backend::AuthenticationTypeFromString(name);
        // Names this client doesn't recognise are left out. An answer listing a known type, an
        // unrecognised name and another known type gives two cached entries, in that order.
        if (type == AuthenticationType::Unknown) continue;
        state.cachedAuthTypes.push_back(type);
        // If two names map to the same type, the list holds it twice while the map keeps the last
        // id.
        state.cachedAuthIds[type] = externalId;
    }
    OnCachedAuthTypesChanged().Fire();
}

// The flag stays raised until ResetNeedResetState() is called; nothing else lowers it short of a
// full reset.
void BrainCloudAuthService::SetNeedResetState() { State().needResetState = true; }

int32_t BrainCloudAuthService::ClientUniqueVersion() {
    const auto& dependencies = State().dependencies;
    return dependencies ? dependencies->ClientUniqueVersion : 0;
}

// Asks the game for the version through the supplied callback; -1 means there is no callback to
// ask.
int32_t BrainCloudAuthService::NextEntityVersion(const std::string& entityType) {
    const auto& dependencies = State().dependencies;
    if (!dependencies || !dependencies->NextEntityVersionGetter) return -1;
    return dependencies->NextEntityVersionGetter(entityType);
}

StateCompareResult BrainCloudAuthService::CompareWithLocal(const IRemoteState& remote) {
    const auto& dependencies = State().dependencies;
    // Without a comparator there is no verdict, so the answer is Unspecified and not a guess in
    // favour of either side.
    if (!dependencies || !dependencies->StateDataComparator) return StateCompareResult::Unspecified;
    return dependencies->StateDataComparator->Compare(remote);
}

void BrainCloudAuthService::SetStateToReplace(const std::string& entityType, StateToReplace entry) {
    // Holds one entry per entity type: a newer one overwrites an entry that hasn't been reset yet.
    State().stateDataToReplace[entityType] = std::move(entry);
}

// Guard for the start of an operation: a false answer has already been logged with the caller's
// message, so the caller only needs to return its failure.
bool BrainCloudAuthService::EnsureAuthenticated(const std::string& notAuthenticatedMessage) {
    if (IsAuthenticated()) return true;
    LogRequestException(notAuthenticatedMessage);
    return false;
}

void BrainCloudAuthService::LogRequestException(const std::string& message) {
    Log::TraceException(BrainCloudRequestException(message), true);
}

// Writes two entries: the original exception with its cause, then an error naming the method whose
// response couldn't be read.
void BrainCloudAuthService::LogResponseParseError(std::string_view methodName, std::exception_ptr error) {
    Log::TraceException(std::move(error), true);
    Log::TraceError(LogTag::BrainCloud, "BrainCloudAuthService." + std::string(methodName) + ": Response parse error");
}

void BrainCloudAuthService::LogFailedToGetEntity(ErrorType errorType) {
    Log::TraceErrorFormat(LogTag::BrainCloud, "BrainCloudAuthService.CheckRemoteState: failed to get entity: error: {0}",
                          ToString(errorType));
}

void BrainCloudAuthService::LogUnsupportedErrorType(ErrorType errorType) {
    Log::TraceErrorFormat(LogTag::BrainCloud, "BrainCloudAuthService.CheckRemoteState: unsupported error type: {0}",
                          ToString(errorType));
}

// Logged as a request exception, unlike the two error-type helpers above, which write plain error
// lines.
void BrainCloudAuthService::LogUnexpectedComparison(StateCompareResult answer) {
    LogRequestException(QF::Utils::Format(
        "BrainCloudAuthService.CheckRemoteState: unexpected state comparison result: {0}", ToString(answer)));
}

}  // namespace QF::Auth::BrainCloud
