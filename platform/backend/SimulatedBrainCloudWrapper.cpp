/*
 * Turns each back-end call into a request for the simulated server found at the stored address and
 * hands the answer to the caller's callbacks some frames later. The public calls build JSON
 * parameters and go through Send, which queues a Pending entry; Update picks out the entries that
 * have come due and Deliver finishes them. A call may carry an effect, a step that changes the
 * client's own login state once the answer is in. Session and profile id live in memory, while the
 * stored ids go through the engine's preferences. Init has to come before other calls, or they are
 * answered with a failure.
 */
#include "platform/backend/SimulatedBrainCloudWrapper.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "platform/backend/RandomId.h"
#include "platform/backend/ReasonCodes.h"

namespace platform::backend {
namespace {

using nlohmann::json;

// The body repeats the status and reason code as JSON, because a failure callback receives the
// body text next to the two numbers and may read either.
BackendAnswer NotInitialized() {
    return BackendAnswer{false, StatusCodes::BadRequest, ReasonCodes::ClientNotInitialized,
                         json{{"status", StatusCodes::BadRequest},
                              {"reason_code", ReasonCodes::ClientNotInitialized},
                              {"status_message", "Client not initialized"}}
                             .dump()};
}

}  // namespace

// Latency is counted in engine frames and not in clock time, so answers move on only as the
// engine's frame count does.
int64_t SimulatedBrainCloudWrapper::Frame() { return engine::Engine::Current().Time().frameCount; }

void SimulatedBrainCloudWrapper::Init(const std::string& serverUrl, const std::string& secretKey,
                                      const std::string& appId, const std::string& appVersion) {
    // The check comes before the first assignment, so a throw leaves an earlier set-up untouched.
    if (serverUrl.empty() || secretKey.empty() || appId.empty() || appVersion.empty())
        throw std::invalid_argument("BrainCloudWrapper.Init: empty server url, secret, app id or version");
    _serverUrl = serverUrl;
    _secretKey = secretKey;
    _appId = appId;
    _appVersion = appVersion;
    _initialized = true;
}

// Queued calls stay in _pending and still reach their callbacks. Raising the generation is what
// stops their effects from writing a session back into the cleared client. The ids stored in the
// preferences are not touched.
void SimulatedBrainCloudWrapper::ResetWrapper(bool) {
    _initialized = false;
    _serverUrl.clear();
    _secretKey.clear();
    _appId.clear();
    _appVersion.clear();
    _sessionId.clear();
    _profileId.clear();
    ++_generation;
}

std::string SimulatedBrainCloudWrapper::GetStoredProfileId() const {
    return engine::Engine::Current().Prefs().GetString(StoredProfileIdKey);
}

void SimulatedBrainCloudWrapper::SetStoredProfileId(const std::string& profileId) {
    StoreText(StoredProfileIdKey, profileId);
}

void SimulatedBrainCloudWrapper::ResetStoredProfileId() { StoreText(StoredProfileIdKey, ""); }

std::string SimulatedBrainCloudWrapper::GetStoredAnonymousId() const {
    return engine::Engine::Current().Prefs().GetString(StoredAnonymousIdKey);
}

void SimulatedBrainCloudWrapper::ResetStoredAnonymousId() { StoreText(StoredAnonymousIdKey, ""); }

void SimulatedBrainCloudWrapper::StoreText(const char* key, const std::string& value) {
    auto& prefs = engine::Engine::Current().Prefs();
    // An empty value removes the key, so resetting an id and storing an empty one are the same
    // operation.
    if (value.empty())
        prefs.DeleteKey(key);
    else
        prefs.SetString(key, value);
    // Saved at once, so that a new id does not depend on a later save by someone else.
    prefs.Save();
}

void SimulatedBrainCloudWrapper::ForgetStoredIds() {
    ResetStoredProfileId();
    ResetStoredAnonymousId();
}

// Gives the stored anonymous id, or makes one and stores it before the login is even sent. A login
// that fails therefore leaves the id behind, and the next attempt uses the same one.
std::string SimulatedBrainCloudWrapper::AnonymousIdForLogin() {
    std::string id = GetStoredAnonymousId();
    if (id.empty()) {
        id = NewRandomId();
        StoreText(StoredAnonymousIdKey, id);
    }
    return id;
}

void SimulatedBrainCloudWrapper::EndSession(const std::string& sessionId) {
    // Answers arrive frames after their call, so the session they speak of may have been replaced
    // by then. If a call was sent under session A and the client now holds B, the ids differ and B
    // stays logged in.
    if (_sessionId != sessionId) return;
    _sessionId.clear();
    _profileId.clear();
}

// Every call passes through here, and each path ends in one queued entry. Even calls that cannot
// reach a server are answered through Update, so callbacks do not run inside Send itself.
void SimulatedBrainCloudWrapper::Send(const char* operation, json params, SuccessCallback success,
                                      FailureCallback failure, Effect effect) {
    auto delivery = std::make_shared<SimulatedBrainCloudServer::Delivery>();
    if (!_initialized) {
        delivery->answer = NotInitialized();
    } else if (auto* server = SimulatedBrainCloudServer::Find(_serverUrl)) {
        // The comparison goes through string_view to compare the text and not the pointers. The
        // secret key travels with the login request only; other calls send an empty one and rely
        // on the session id.
        const bool login = std::string_view(operation) == BackendOperations::Authenticate;
        delivery = server->Submit(
            BackendRequest{operation, _appId, login ? _secretKey : "", _appVersion, _sessionId, std::move(params)});
    } else {
        delivery->answer = SimulatedBrainCloudServer::NetworkFailure();
        delivery->latencyFrames = NetworkTimeoutFrames;
    }
    // A lost session ends the client's login too.
    Effect sessionCheck = [this, sessionId = _sessionId, effect = std::move(effect)](const BackendAnswer& answer) {
        if (!answer.success &&
            (answer.reasonCode == ReasonCodes::NoSession || answer.reasonCode == ReasonCodes::SessionExpired))
            EndSession(sessionId);
        if (effect) effect(answer);
    };
    // The generation is noted at sending time, so Deliver can tell whether the client was reset in
    // between.
    _pending.push_back(Pending{std::move(delivery), Frame(), _generation, std::move(sessionCheck), std::move(success),
                               std::move(failure)});
}

void SimulatedBrainCloudWrapper::Update() {
    const int64_t now = Frame();
    // Callbacks may send new calls; those wait for a later frame.
    std::vector<Pending> due;
    for (auto it = _pending.begin(); it != _pending.end();) {
        // A held delivery stays queued however old it is. Otherwise a call sent in frame 100 with
        // a latency of 3 waits through frame 102 and goes out in frame 103, or in the first Update
        // after it.
        if (!it->delivery->held && it->sentFrame + it->delivery->latencyFrames <= now) {
            due.push_back(std::move(*it));
            it = _pending.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& pending : due) Deliver(pending);
}

void SimulatedBrainCloudWrapper::Deliver(Pending& pending) {
    const BackendAnswer& answer = pending.delivery->answer;
    // The effect runs before the callbacks, so a success callback of a login already sees
    // IsAuthenticated and ProfileId up to date. The generation is compared at this moment, so a
    // reset made by an earlier callback of the same Update counts as well.
    if (pending.generation == _generation && pending.effect) pending.effect(answer);
    if (answer.success) {
        if (pending.success) pending.success(answer.body);
    } else if (pending.failure) {
        pending.failure(answer.status, answer.reasonCode, answer.body);
    }
}

// Shared by all the logins. An anonymous login names the anonymous id as its external id too, and
// the stored profile id goes along so the server is told which profile this device used last.
void SimulatedBrainCloudWrapper::SendAuthentication(AuthenticationType type, const std::string& externalId,
                                                    const std::string& token, bool forceCreate,
                                                    const std::string& anonymousId, SuccessCallback success,
                                                    FailureCallback failure) {
    json params{{"authenticationType", ToString(type)},
                {"externalId", type == AuthenticationType::Anonymous ? anonymousId : externalId},
                {"authenticationToken", token},
                {"forceCreate", forceCreate},
                {"anonymousId", anonymousId},
                {"profileId", GetStoredProfileId()}};
    Send(BackendOperations::Authenticate, std::move(params), std::move(success), std::move(failure),
         [this](const BackendAnswer& answer) {
             // A failed login leaves the current ids as they are; only the session check in Send
             // may end the login.
             if (!answer.success) return;
             const json data = json::parse(answer.body, nullptr, false).value("data", json::object());
             // An absent field reads as an empty string. Without a session id the client counts as
             // not authenticated, and an empty profile id removes the stored one.
             _sessionId = data.value("sessionId", std::string());
             _profileId = data.value("profileId", std::string());
             SetStoredProfileId(_profileId);
         });
}

// Creation is forced, since a freshly made anonymous id has no account on the server yet.
void SimulatedBrainCloudWrapper::AuthenticateAnonymous(SuccessCallback success, FailureCallback failure) {
    SendAuthentication(AuthenticationType::Anonymous, "", "", true, AnonymousIdForLogin(), std::move(success),
                       std::move(failure));
}

void SimulatedBrainCloudWrapper::Authenticate(AuthenticationType type, const std::string& externalId,
                                              const std::string& token, bool forceCreate, SuccessCallback success,
                                              FailureCallback failure) {
    SendAuthentication(type, externalId, token, forceCreate, AnonymousIdForLogin(), std::move(success),
                       std::move(failure));
}

void SimulatedBrainCloudWrapper::SmartSwitchAuthenticate(AuthenticationType type, const std::string& externalId,
                                                         const std::string& token, bool forceCreate,
                                                         SuccessCallback success, FailureCallback failure) {
    // Leave the current login first; the new one starts from a clean device identity.
    if (IsAuthenticated()) {
        // The logout is sent before EndSession because Send copies the current session id into the
        // request; the other way round it would go out without one. Nobody waits for its answer,
        // so it gets empty callbacks.
        Send(BackendOperations::Logout, json::object(), {}, {});
        EndSession(_sessionId);
    }
    // Has to come before AnonymousIdForLogin and before SendAuthentication reads the stored
    // profile id. With both gone, the login below carries a new anonymous id and an empty profile
    // id.
    ForgetStoredIds();
    SendAuthentication(type, externalId, token, forceCreate, AnonymousIdForLogin(), std::move(success),
                       std::move(failure));
}

// Reads the stored anonymous id directly and does not make one, and creation is not forced: this
// is for returning to an existing account. With nothing stored, the request goes out with an empty
// id.
void SimulatedBrainCloudWrapper::Reconnect(SuccessCallback success, FailureCallback failure) {
    SendAuthentication(AuthenticationType::Anonymous, "", "", false, GetStoredAnonymousId(), std::move(success),
                       std::move(failure));
}

// The login lasts until a successful answer is delivered, so IsAuthenticated stays true in the
// meantime. After another failure, such as a network time-out, the session and the stored ids are
// kept.
void SimulatedBrainCloudWrapper::Logout(bool forgetUser, SuccessCallback success, FailureCallback failure) {
    Send(BackendOperations::Logout, json::object(), std::move(success), std::move(failure),
         [this, forgetUser, sessionId = _sessionId](const BackendAnswer& answer) {
             if (!answer.success) return;
             EndSession(sessionId);
             if (forgetUser) ForgetStoredIds();
         });
}

// Carries no effect of its own: a successful answer changes neither the session nor the profile id
// held here. The same goes for detaching and merging.
void SimulatedBrainCloudWrapper::AttachIdentity(AuthenticationType type, const std::string& externalId,
                                                const std::string& token, SuccessCallback success,
                                                FailureCallback failure) {
    Send(BackendOperations::AttachIdentity,
         json{{"authenticationType", ToString(type)}, {"externalId", externalId}, {"authenticationToken", token}},
         std::move(success), std::move(failure));
}

void SimulatedBrainCloudWrapper::DetachIdentity(AuthenticationType type, const std::string& externalId,
                                                bool continueAnonymous, SuccessCallback success,
                                                FailureCallback failure) {
    Send(BackendOperations::DetachIdentity,
         json{{"authenticationType", ToString(type)},
              {"externalId", externalId},
              {"continueAnonymous", continueAnonymous}},
         std::move(success), std::move(failure));
}

void SimulatedBrainCloudWrapper::MergeIdentity(AuthenticationType type, const std::string& externalId,
                                               const std::string& token, SuccessCallback success,
                                               FailureCallback failure) {
    Send(BackendOperations::MergeIdentity,
         json{{"authenticationType", ToString(type)}, {"externalId", externalId}, {"authenticationToken", token}},
         std::move(success), std::move(failure));
}

void SimulatedBrainCloudWrapper::GetIdentities(SuccessCallback success, FailureCallback failure) {
    Send(BackendOperations::GetIdentities, json::object(), std::move(success), std::move(failure));
}

// The entity data and access list are passed on as the JSON text they came in, as string values
// inside the request, and are not parsed here.
void SimulatedBrainCloudWrapper::UpdateSingleton(const std::string& entityType, const std::string& jsonEntityData,
                                                 const std::string& jsonEntityAcl, int version,
                                                 SuccessCallback success, FailureCallback failure) {
    Send(BackendOperations::UpdateSingleton,
         json{{"entityType", entityType}, {"data", jsonEntityData}, {"acl", jsonEntityAcl}, {"version", version}},
         std::move(success), std::move(failure));
}

void SimulatedBrainCloudWrapper::GetSingleton(const std::string& entityType, SuccessCallback success,
                                              FailureCallback failure) {
    Send(BackendOperations::GetSingleton, json{{"entityType", entityType}}, std::move(success), std::move(failure));
}

void SimulatedBrainCloudWrapper::GetEntitiesByType(const std::string& entityType, SuccessCallback success,
                                                   FailureCallback failure) {
    Send(BackendOperations::GetEntitiesByType, json{{"entityType", entityType}}, std::move(success),
         std::move(failure));
}

void SimulatedBrainCloudWrapper::DeleteEntity(const std::string& entityId, int version, SuccessCallback success,
                                              FailureCallback failure) {
    Send(BackendOperations::DeleteEntity, json{{"entityId", entityId}, {"version", version}}, std::move(success),
         std::move(failure));
}

// Only a successful deletion ends the session and clears the stored ids. The next anonymous login
// then makes a new id and does not name the deleted profile.
void SimulatedBrainCloudWrapper::DeleteUser(SuccessCallback success, FailureCallback failure) {
    Send(BackendOperations::DeleteUser, json::object(), std::move(success), std::move(failure),
         [this, sessionId = _sessionId](const BackendAnswer& answer) {
             if (!answer.success) return;
             EndSession(sessionId);
             ForgetStoredIds();
         });
}

void SimulatedBrainCloudWrapper::ProfanityCheck(const std::string& text, const std::optional<std::string>& languages,
                                                bool flagEmail, bool flagPhone, bool flagUrls, SuccessCallback success,
                                                FailureCallback failure) {
    json params{{"text", text}, {"flagEmail", flagEmail}, {"flagPhone", flagPhone}, {"flagUrls", flagUrls}};
    // The key is present in either case: without languages it holds an explicit JSON null, which
    // stays distinct from an empty string.
    params["languages"] = languages ? json(*languages) : json(nullptr);
    Send(BackendOperations::ProfanityCheck, std::move(params), std::move(success), std::move(failure));
}

}  // namespace platform::backend
