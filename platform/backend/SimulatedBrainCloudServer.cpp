/*
 * Answers back-end requests in process, standing in for the remote service. Submit takes a
 * request, uses up at most one scripted behaviour, and lets Process dispatch it to the handler for
 * its operation. Authenticate checks the app secret and opens a session; the other handlers begin
 * with RequireSession, which turns the session id back into a stored profile. Handlers that change
 * accounts edit the profile in place through pointers from the store and then save it. Outcomes,
 * good or bad, travel as a BackendAnswer built by Ok or Fail, apart from answers whose text a test
 * has scripted.
 */
#include "platform/backend/SimulatedBrainCloudServer.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <iostream>
#include <regex>

#include "engine/io/BoundedJson.h"
#include "platform/backend/BackendCallbacks.h"
#include "platform/backend/PasswordHash.h"
#include "platform/backend/RandomId.h"
#include "platform/backend/ReasonCodes.h"

namespace platform::backend {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Maps address to live server. The pointers do not own anything: the constructor adds an entry and
// the destructor takes it out. Being a function-local static, the map is built on first use, so it
// exists before the first server registers.
std::map<std::string, SimulatedBrainCloudServer*>& Directory() {
    static std::map<std::string, SimulatedBrainCloudServer*> servers;
    return servers;
}

// Wraps the payload as "data" next to "status". A null payload is kept as an explicit null, so
// handlers with nothing to return pass nullptr. The ordered type keeps "data" first in the text.
BackendAnswer Ok(const ordered_json& data) {
    return BackendAnswer{true, StatusCodes::Ok, 0, ordered_json{{"data", data}, {"status", StatusCodes::Ok}}.dump()};
}

// The status and reason code are given twice, as fields of the answer and inside its JSON body, so
// both ways of reading a failure agree.
BackendAnswer Fail(int status, int reasonCode, const std::string& message) {
    return BackendAnswer{
        false, status, reasonCode,
        json{{"status", status}, {"reason_code", reasonCode}, {"status_message", message}}.dump()};
}

BackendAnswer InvalidRequest(const std::string& message) {
    return Fail(StatusCodes::BadRequest, ReasonCodes::InvalidRequest, message);
}

// A string parameter; nullopt when it is missing or not a string.
std::optional<std::string> Text(const BackendRequest& request, const char* name) {
    auto it = request.params.find(name);
    if (it == request.params.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// Folds missing, wrongly typed and empty text into "", so a handler needs just one empty() test to
// reject all three.
std::string TextOr(const BackendRequest& request, const char* name) { return Text(request, name).value_or(""); }

// Accepts nothing but a JSON true: a missing flag, the string "true" and the number 1 all count as
// false.
bool Flag(const BackendRequest& request, const char* name) {
    auto it = request.params.find(name);
    return it != request.params.end() && it->is_boolean() && it->get<bool>();
}

// A missing number stays nullopt instead of becoming 0, which lets the handlers refuse a request
// that has no version.
std::optional<int32_t> Number(const BackendRequest& request, const char* name) {
    auto it = request.params.find(name);
    if (it == request.params.end()) return std::nullopt;
    return engine::JsonInteger<int32_t>(*it);
}

// The identity named by a request.
struct IdentityParams {
    // The order of these fields matters. IdentityOf fills them by position and several handlers
    // unpack them by position as type, externalId, token; swapping the two strings would still
    // compile and would mix up id and token.
    AuthenticationType type;
    std::string externalId;
    std::string token;

    // True for any named account, universal ones included. Attaching and merging use it to turn
    // away anonymous ids, which change profile through BindAnonymousId or along with a whole
    // merged profile.
    bool IsProvider() const {
        return type != AuthenticationType::Unknown && type != AuthenticationType::Anonymous && !externalId.empty();
    }
};

IdentityParams IdentityOf(const BackendRequest& request) {
    return IdentityParams{AuthenticationTypeFromString(TextOr(request, "authenticationType")),
                          TextOr(request, "externalId"), TextOr(request, "authenticationToken")};
}

// CRYPTO_memcmp takes the same time wherever the bytes differ, so timing does not tell how much of
// a secret matched. The sizes must be compared first, because it reads a.size() bytes from both
// buffers.
bool SameSecret(const std::string& a, const std::string& b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// Reads pass withData to get the content and ACL. An update leaves them out, as the client has
// just sent them and needs the id, version and times.
ordered_json EntityJson(const StoredEntity& e, bool withData) {
    ordered_json j{{"entityId", e.entityId}, {"entityType", e.entityType}, {"version", e.version}};
    if (withData) {
        j["data"] = e.data;
        j["acl"] = e.acl;
    }
    j["createdAt"] = e.createdAt;
    j["updatedAt"] = e.updatedAt;
    return j;
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes. The text is changed byte by byte.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Tells DetachIdentity whether the profile is down to its last named account.
size_t NonAnonymousCount(const StoredProfile& profile) {
    return static_cast<size_t>(std::count_if(profile.identities.begin(), profile.identities.end(),
                                             [](const StoredIdentity& i) { return i.type != AuthenticationType::Anonymous; }));
}

}  // namespace

// The body must use _url, since the parameter has been moved from by then. A second server with
// the same address takes over the directory entry, and Find then gives the newer one.
SimulatedBrainCloudServer::SimulatedBrainCloudServer(std::string url, std::filesystem::path stateFile,
                                                     Diagnostics diagnostics)
    : _url(std::move(url)),
      _store(std::move(stateFile),
             diagnostics ? diagnostics
                         : Diagnostics([](const std::string& message) { std::cerr << message << '\n'; })) {
    Directory()[_url] = this;
}

// Removes the entry just when it still points here. If server B was created at the address of
// server A, destroying A leaves B reachable.
SimulatedBrainCloudServer::~SimulatedBrainCloudServer() {
    auto it = Directory().find(_url);
    if (it != Directory().end() && it->second == this) Directory().erase(it);
}

SimulatedBrainCloudServer* SimulatedBrainCloudServer::Find(const std::string& url) {
    auto it = Directory().find(url);
    return it == Directory().end() ? nullptr : it->second;
}

std::filesystem::path SimulatedBrainCloudServer::DefaultStateFile(const std::filesystem::path& dataDir) {
    return dataDir / "simulated_backend" / "state.json";
}

// Registering an app id again replaces its secret. Sessions already open go on working, because
// the secret is checked at login and not on later requests.
void SimulatedBrainCloudServer::RegisterApp(const std::string& appId, const std::string& secret) {
    _appSecrets[appId] = secret;
}

int64_t SimulatedBrainCloudServer::NowMs() const {
    if (_clock) return _clock();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Queues one script per request, so times = 3 adds three entries and 0 adds none. Scripted is
// filled by position; an optional left as {} tells Submit that this aspect is not scripted.
void SimulatedBrainCloudServer::FailNext(const std::string& operation, int reasonCode, int status, int times) {
    for (int i = 0; i < times; ++i) _scripts.push_back(Scripted{operation, reasonCode, status, {}, {}, false});
}

// The body is copied and not moved, because each repetition needs its own. The 0 status is not
// used: Submit answers a scripted body with StatusCodes::Ok.
void SimulatedBrainCloudServer::RespondNext(const std::string& operation, std::string body, int times) {
    for (int i = 0; i < times; ++i) _scripts.push_back(Scripted{operation, {}, 0, body, {}, false});
}

// The frames replace the server's normal latency for that request instead of adding to it.
void SimulatedBrainCloudServer::DelayNext(const std::string& operation, int frames, int times) {
    for (int i = 0; i < times; ++i) _scripts.push_back(Scripted{operation, {}, 0, {}, frames, false});
}

void SimulatedBrainCloudServer::HoldNext(const std::string& operation, int times) {
    for (int i = 0; i < times; ++i) _scripts.push_back(Scripted{operation, {}, 0, {}, {}, true});
}

// Held deliveries are kept as weak pointers, so one that its client has dropped is simply skipped.
// Clearing the list afterwards keeps a later release from visiting the same deliveries again.
void SimulatedBrainCloudServer::ReleaseHeld() {
    for (auto& weak : _held)
        if (auto delivery = weak.lock()) delivery->held = false;
    _held.clear();
}

// Compares the exact operation name; "*" is no wildcard here. Requests sent while the server was
// unreachable are not counted, as Submit does not record them.
int SimulatedBrainCloudServer::CountRequests(const std::string& operation) const {
    return static_cast<int>(std::count_if(_requests.begin(), _requests.end(),
                                          [&](const BackendRequest& r) { return r.operation == operation; }));
}

// Takes the oldest script that fits, by name or "*", and one request uses up one script. DelayNext
// followed by HoldNext for the same operation therefore affects two successive requests: the first
// is delayed, the second is held.
std::optional<SimulatedBrainCloudServer::Scripted> SimulatedBrainCloudServer::TakeScript(const std::string& operation) {
    auto it = std::find_if(_scripts.begin(), _scripts.end(),
                           [&](const Scripted& s) { return s.operation == operation || s.operation == "*"; });
    if (it == _scripts.end()) return std::nullopt;
    // Copied out before the erase, which invalidates the iterator.
    Scripted script = *it;
    _scripts.erase(it);
    return script;
}

BackendAnswer SimulatedBrainCloudServer::NetworkFailure() {
    return Fail(StatusCodes::ClientNetworkError, ReasonCodes::ClientNetworkErrorTimeout, "Network error: time-out");
}

std::shared_ptr<SimulatedBrainCloudServer::Delivery> SimulatedBrainCloudServer::Submit(const BackendRequest& request) {
    auto delivery = std::make_shared<Delivery>();
    // An unreachable server sees nothing: the request is not recorded, no script is used up and no
    // account changes. Scripts queued before the outage are still there when the network returns.
    if (!_reachable) {
        delivery->answer = NetworkFailure();
        delivery->latencyFrames = _timeoutFrames;
        return delivery;
    }
    // Recorded before any script applies, so requests that get a scripted failure are counted too.
    _requests.push_back(request);
    delivery->latencyFrames = _latencyFrames;
    const auto script = TakeScript(request.operation);
    if (script && script->reasonCode) {
        delivery->answer = Fail(script->status, *script->reasonCode, "Scripted failure");
    } else {
        // The accounts change now, even if the answer is delayed or held. A test can thus see the
        // new state in the store while the client is still waiting.
        delivery->answer = Process(request);
        // The scripted text replaces whatever Process answered, a failure included, and is
        // reported as a success.
        if (script && script->body) delivery->answer = BackendAnswer{true, StatusCodes::Ok, 0, *script->body};
    }
    // At least one frame, the same lower limit that SetLatencyFrames applies.
    if (script && script->latencyFrames) delivery->latencyFrames = std::max(1, *script->latencyFrames);
    if (script && script->hold) {
        delivery->held = true;
        _held.push_back(delivery);
    }
    return delivery;
}

// The table holds member function pointers that are not tied to an object, so one static copy
// serves all servers. A new operation needs an entry here, or it is answered as an invalid
// request.
BackendAnswer SimulatedBrainCloudServer::Process(const BackendRequest& request) {
    static const std::map<std::string, Handler> Handlers{
        {BackendOperations::Authenticate, &SimulatedBrainCloudServer::Authenticate},
        {BackendOperations::Logout, &SimulatedBrainCloudServer::Logout},
        {BackendOperations::GetIdentities, &SimulatedBrainCloudServer::GetIdentities},
        {BackendOperations::AttachIdentity, &SimulatedBrainCloudServer::AttachIdentity},
        {BackendOperations::DetachIdentity, &SimulatedBrainCloudServer::DetachIdentity},
        {BackendOperations::MergeIdentity, &SimulatedBrainCloudServer::MergeIdentity},
        {BackendOperations::DeleteUser, &SimulatedBrainCloudServer::DeleteUser},
        {BackendOperations::UpdateSingleton, &SimulatedBrainCloudServer::UpdateSingleton},
        {BackendOperations::GetSingleton, &SimulatedBrainCloudServer::GetSingleton},
        {BackendOperations::GetEntitiesByType, &SimulatedBrainCloudServer::GetEntitiesByType},
        {BackendOperations::DeleteEntity, &SimulatedBrainCloudServer::DeleteEntity},
        {BackendOperations::ProfanityCheck, &SimulatedBrainCloudServer::ProfanityCheck},
    };
    auto it = Handlers.find(request.operation);
    if (it == Handlers.end()) return InvalidRequest("Unknown operation");
    return (this->*(it->second))(request);
}

// The session must belong to the app named in the request, so a session id from one app does not
// work for another. The profile is looked up by id each time instead of being kept as a pointer in
// the session, so a session whose profile is gone is answered with NoSession.
StoredProfile* SimulatedBrainCloudServer::RequireSession(const BackendRequest& request, BackendAnswer& failure) {
    auto it = _sessions.find(request.sessionId);
    StoredProfile* profile =
        it == _sessions.end() || it->second.appId != request.appId ? nullptr
                                                                    : _store.FindProfile(it->second.appId, it->second.profileId);
    if (!profile) failure = Fail(StatusCodes::Forbidden, ReasonCodes::NoSession, "No session");
    return profile;
}

// Checks the proof for a named account; the callers keep anonymous ids away from it. The owner is
// the profile that already holds the identity, or nullptr if there is none yet.
bool SimulatedBrainCloudServer::VerifyCredentials(AuthenticationType type, const std::string& externalId,
                                                  const std::string& token, const StoredProfile* owner) const {
    if (externalId.empty()) return false;
    if (type == AuthenticationType::Universal) {
        // Without an owner the password is about to be set, not compared, so any non-empty one
        // will do. MakeIdentity later hashes it.
        if (!owner) return !token.empty();
        const StoredIdentity* identity = nullptr;
        for (const auto& i : owner->identities)
            if (i.type == type && i.externalId == externalId) identity = &i;
        return identity && PasswordHash::Verify(token, identity->passwordHash);
    }
    // A verifier, once set, decides alone for provider types, Game Center among them; the default
    // rule below then no longer applies.
    if (_verifier) return _verifier(type, externalId, token);
    return type == AuthenticationType::GameCenter || !token.empty();
}

// Just the hash of a universal password is kept. For other types the token is dropped after the
// check and the hash stays empty.
StoredIdentity SimulatedBrainCloudServer::MakeIdentity(AuthenticationType type, const std::string& externalId,
                                                       const std::string& token) const {
    StoredIdentity identity{type, externalId, {}};
    if (type == AuthenticationType::Universal) identity.passwordHash = PasswordHash::Create(token);
    return identity;
}

// Keeps an anonymous id with one profile at a time. The early return also ensures that the
// previous owner found below is a different profile. Saving is left to the caller.
void SimulatedBrainCloudServer::BindAnonymousId(const std::string& appId, StoredProfile& profile,
                                                const std::string& anonymousId) {
    if (anonymousId.empty() || profile.Owns(AuthenticationType::Anonymous, anonymousId)) return;
    // The device now belongs to this profile: its anonymous id moves along.
    if (StoredProfile* previous = _store.FindOwner(appId, AuthenticationType::Anonymous, anonymousId))
        std::erase_if(previous->identities, [&](const StoredIdentity& i) {
            return i.type == AuthenticationType::Anonymous && i.externalId == anonymousId;
        });
    profile.identities.push_back(StoredIdentity{AuthenticationType::Anonymous, anonymousId, {}});
}

// Covers every login of the profile, whichever client opened it, so it also ends the session of
// the request being served if that belongs to the profile.
void SimulatedBrainCloudServer::EndSessionsOf(const std::string& profileId) {
    std::erase_if(_sessions, [&](const auto& entry) { return entry.second.profileId == profileId; });
}

// Logs in, or creates the account when forceCreate allows it. All checks come before the first
// change, so a refused login leaves profiles and sessions as they were.
BackendAnswer SimulatedBrainCloudServer::Authenticate(const BackendRequest& request) {
    auto secret = _appSecrets.find(request.appId);
    if (secret == _appSecrets.end() || !SameSecret(secret->second, request.secret))
        return Fail(StatusCodes::Forbidden, ReasonCodes::AppCredentialsRejected, "App id or secret rejected");
    const auto [type, externalId, token] = IdentityOf(request);
    const std::string anonymousId = TextOr(request, "anonymousId");
    const std::string storedProfileId = TextOr(request, "profileId");
    const bool forceCreate = Flag(request, "forceCreate");
    if (type == AuthenticationType::Unknown || externalId.empty()) return InvalidRequest("Missing identity");

    StoredProfile* profile = _store.FindOwner(request.appId, type, externalId);
    if (!profile && !forceCreate) return Fail(StatusCodes::Forbidden, ReasonCodes::MissingProfileError, "Missing profile");
    // An anonymous id needs no token. If the request names a stored profile, an unknown id is
    // refused even with forceCreate, so the device does not silently get a new empty profile in
    // place of the one it expects. For other types the stored profile id plays no part.
    if (type == AuthenticationType::Anonymous) {
        // The device's stored profile must be the one its anonymous id belongs to.
        if (!storedProfileId.empty() && (!profile || profile->profileId != storedProfileId))
            return Fail(StatusCodes::Forbidden, ReasonCodes::SwitchingProfiles, "Switching profiles");
    } else if (!VerifyCredentials(type, externalId, token, profile)) {
        return Fail(StatusCodes::Forbidden, ReasonCodes::TokenDoesNotMatchUser, "Token does not match user");
    }
    bool newUser = false;
    if (!profile) {
        profile = &_store.CreateProfile(request.appId, NewRandomId(), NowMs());
        profile->identities.push_back(MakeIdentity(type, externalId, token));
        newUser = true;
    }
    // Logging in with a named account ties the device's anonymous id to that profile, so a later
    // anonymous login from the device finds the same one.
    if (type != AuthenticationType::Anonymous) BindAnonymousId(request.appId, *profile, anonymousId);
    _store.Save();

    // Each login gets a fresh session id, and earlier sessions of the profile stay valid beside
    // it.
    const std::string sessionId = NewRandomId();
    _sessions[sessionId] = Session{request.appId, profile->profileId};
    // Here newUser is sent as the text "true" or "false", not as a JSON boolean.
    return Ok(ordered_json{{"profileId", profile->profileId},
                           {"sessionId", sessionId},
                           {"newUser", newUser ? "true" : "false"},
                           {"server_time", NowMs()}});
}

BackendAnswer SimulatedBrainCloudServer::Logout(const BackendRequest& request) {
    BackendAnswer failure;
    if (!RequireSession(request, failure)) return failure;
    // Ends this one session; other logins of the same profile and its stored data are left alone.
    _sessions.erase(request.sessionId);
    return Ok(nullptr);
}

BackendAnswer SimulatedBrainCloudServer::GetIdentities(const BackendRequest& request) {
    BackendAnswer failure;
    StoredProfile* profile = RequireSession(request, failure);
    if (!profile) return failure;
    // Made an object from the start so that a purely anonymous profile answers {} and not null.
    // Keying by type loses nothing, since attaching and merging allow a profile one identity of
    // each named type.
    ordered_json identities = ordered_json::object();
    for (const auto& i : profile->identities)
        if (i.type != AuthenticationType::Anonymous) identities[std::string(ToString(i.type))] = i.externalId;
    return Ok(ordered_json{{"identities", identities}});
}

BackendAnswer SimulatedBrainCloudServer::AttachIdentity(const BackendRequest& request) {
    BackendAnswer failure;
    StoredProfile* profile = RequireSession(request, failure);
    if (!profile) return failure;
    const IdentityParams identity = IdentityOf(request);
    if (!identity.IsProvider()) return InvalidRequest("Missing identity");
    const auto& [type, externalId, token] = identity;
    StoredProfile* owner = _store.FindOwner(request.appId, type, externalId);
    // The credentials are checked before ownership, so a caller without a valid proof is not told
    // that the identity belongs to another profile. With an owner, a universal password is
    // compared with that owner's hash.
    if (!VerifyCredentials(type, externalId, token, owner))
        return Fail(StatusCodes::Forbidden, ReasonCodes::TokenDoesNotMatchUser, "Token does not match user");
    if (owner && owner != profile)
        return Fail(StatusCodes::Forbidden, ReasonCodes::MergeProfiles, "Identity belongs to another profile");
    // Also catches an identity that this profile already holds: the owner is then the profile
    // itself, passes the test above, and is reported as a duplicate type.
    if (profile->FindIdentity(type))
        return Fail(StatusCodes::Forbidden, ReasonCodes::DuplicateIdentityType, "Duplicate identity type");
    profile->identities.push_back(MakeIdentity(type, externalId, token));
    _store.Save();
    return Ok(nullptr);
}

BackendAnswer SimulatedBrainCloudServer::DetachIdentity(const BackendRequest& request) {
    BackendAnswer failure;
    StoredProfile* profile = RequireSession(request, failure);
    if (!profile) return failure;
    const auto [type, externalId, token] = IdentityOf(request);
    if (type == AuthenticationType::Anonymous || !profile->Owns(type, externalId))
        return Fail(StatusCodes::Forbidden, ReasonCodes::MissingIdentityError, "Missing identity");
    // Owns has just confirmed that the identity is in the profile, so a count of 1 means it is the
    // last named one. A profile with an anonymous id and one universal identity needs
    // continueAnonymous; with two named identities the first can go without it.
    if (NonAnonymousCount(*profile) == 1 && !Flag(request, "continueAnonymous"))
        return Fail(StatusCodes::Forbidden, ReasonCodes::DowngradingToAnonymousError, "Downgrading to anonymous");
    // The init-captures give the structured bindings names of their own, because not every
    // compiler lets a lambda capture such bindings directly.
    std::erase_if(profile->identities,
                  [&type = type, &externalId = externalId](const StoredIdentity& i) {
                      return i.type == type && i.externalId == externalId;
                  });
    _store.Save();
    return Ok(nullptr);
}

BackendAnswer SimulatedBrainCloudServer::MergeIdentity(const BackendRequest& request) {
    BackendAnswer failure;
    StoredProfile* profile = RequireSession(request, failure);
    if (!profile) return failure;
    const IdentityParams identity = IdentityOf(request);
    if (!identity.IsProvider()) return InvalidRequest("Missing identity");
    // Merging needs an existing owner and valid credentials for it, so a profile can't be absorbed
    // by merely naming its identity.
    StoredProfile* other = _store.FindOwner(request.appId, identity.type, identity.externalId);
    if (!other) return Fail(StatusCodes::Forbidden, ReasonCodes::MissingProfileError, "Missing profile");
    if (!VerifyCredentials(identity.type, identity.externalId, identity.token, other))
        return Fail(StatusCodes::Forbidden, ReasonCodes::TokenDoesNotMatchUser, "Token does not match user");
    // If the identity already belongs to the current profile there is nothing to move, and the
    // call succeeds unchanged. Skipping the block matters, as it ends by deleting the other
    // profile.
    if (other != profile) {
        // The current profile wins every conflict; the rest of the other one joins it.
        for (auto& identity : other->identities)
            if (identity.type == AuthenticationType::Anonymous || !profile->FindIdentity(identity.type))
                profile->identities.push_back(std::move(identity));
        // If both profiles have a "settings" singleton, the current one stays and the other is
        // lost with its profile. Ordinary entities all move over and keep their ids and versions.
        for (auto& entity : other->entities)
            if (!entity.singleton || !profile->FindSingleton(entity.entityType))
                profile->entities.push_back(std::move(entity));
        // The id is copied because deleting the profile destroys the original string. Devices
        // logged in to the absorbed profile lose their sessions. Their anonymous ids have moved
        // here, but an anonymous login that still sends the old profile id gets SwitchingProfiles.
        const std::string otherId = other->profileId;
        EndSessionsOf(otherId);
        _store.DeleteProfile(request.appId, otherId);
        _store.Save();
    }
    return Ok(ordered_json{{"profileId", profile->profileId}});
}

BackendAnswer SimulatedBrainCloudServer::DeleteUser(const BackendRequest& request) {
    BackendAnswer failure;
    StoredProfile* profile = RequireSession(request, failure);
    if (!profile) return failure;
    // A copy, since the profile and its id string are gone after DeleteProfile while the id is
    // still in use.
    const std::string profileId = profile->profileId;
    EndSessionsOf(profileId);
    _store.DeleteProfile(request.appId, profileId);
    _store.Save();
    return Ok(nullptr);
}

// Creates or replaces the one entity of its type. Everything is parsed and checked before the
// profile is touched, so a refused update changes nothing.
BackendAnswer SimulatedBrainCloudServer::UpdateSingleton(const BackendRequest& request) {
    BackendAnswer failure;
    StoredProfile* profile = RequireSession(request, failure);
    if (!profile) return failure;
    const std::string entityType = TextOr(request, "entityType");
    const auto version = Number(request, "version");
    if (entityType.empty() || !version) return InvalidRequest("Missing entity type or version");
    std::string why;
    // Data and ACL arrive as JSON text inside string parameters, not as nested JSON, and so need
    // parsing of their own.
    auto parsedData = engine::BoundedJson<ordered_json>::TryParse(TextOr(request, "data"), why);
    auto parsedAcl = engine::BoundedJson<ordered_json>::TryParse(TextOr(request, "acl"), why);
    if (!parsedData || !parsedAcl) return InvalidRequest("Entity data or ACL is not JSON");
    ordered_json data = std::move(*parsedData), acl = std::move(*parsedAcl);
    if (!data.is_object()) return InvalidRequest("Entity data is not a JSON object");

    const int64_t now = NowMs();
    StoredEntity* entity = profile->FindSingleton(entityType);
    // Guards against overwriting a change the client has not seen. With version 3 stored, sending
    // 2 is refused, while 3 or -1 is accepted and stores version 4. Without a stored entity the
    // number is ignored and the new one starts at 1.
    if (entity && *version != -1 && *version != entity->version)
        return Fail(StatusCodes::BadRequest, ReasonCodes::EntityVersionMismatch, "Entity version mismatch");
    if (!entity) {
        profile->entities.push_back(StoredEntity{NewRandomId(), entityType, 1, true, std::move(data), std::move(acl), now, now});
        // Fetched after the push_back, which may move the whole vector; earlier pointers into the
        // entities can't be relied on from here.
        entity = &profile->entities.back();
    } else {
        entity->data = std::move(data);
        entity->acl = std::move(acl);
        entity->version += 1;
        entity->updatedAt = now;
    }
    _store.Save();
    // The answer carries the new version, which the client sends with its next update.
    return Ok(EntityJson(*entity, false));
}

BackendAnswer SimulatedBrainCloudServer::GetSingleton(const BackendRequest& request) {
    BackendAnswer failure;
    StoredProfile* profile = RequireSession(request, failure);
    if (!profile) return failure;
    const StoredEntity* entity = profile->FindSingleton(TextOr(request, "entityType"));
    // A missing singleton is a success with null data, so a client can tell "nothing saved yet"
    // from a failed request.
    return Ok(entity ? EntityJson(*entity, true) : ordered_json(nullptr));
}

BackendAnswer SimulatedBrainCloudServer::GetEntitiesByType(const BackendRequest& request) {
    BackendAnswer failure;
    StoredProfile* profile = RequireSession(request, failure);
    if (!profile) return failure;
    const std::string entityType = TextOr(request, "entityType");
    ordered_json entities = ordered_json::array();
    // Singletons of the type are listed as well as ordinary entities. No match gives an empty
    // array.
    for (const auto& e : profile->entities)
        if (e.entityType == entityType) entities.push_back(EntityJson(e, true));
    return Ok(ordered_json{{"entities", entities}});
}

BackendAnswer SimulatedBrainCloudServer::DeleteEntity(const BackendRequest& request) {
    BackendAnswer failure;
    StoredProfile* profile = RequireSession(request, failure);
    if (!profile) return failure;
    const auto version = Number(request, "version");
    if (!version) return InvalidRequest("Missing version");
    const StoredEntity* entity = profile->FindEntity(TextOr(request, "entityId"));
    // Deleting what is gone already succeeds: a retried delete must not fail.
    if (!entity) return Ok(nullptr);
    // As with updates, -1 skips the version check; any other number must equal the stored version.
    if (*version != -1 && *version != entity->version)
        return Fail(StatusCodes::BadRequest, ReasonCodes::EntityVersionMismatch, "Entity version mismatch");
    // The copy is needed: erase_if shifts elements while it runs, so comparing with the id inside
    // the vector could compare with a string that has been moved or overwritten.
    const std::string entityId = entity->entityId;
    std::erase_if(profile->entities, [&](const StoredEntity& e) { return e.entityId == entityId; });
    _store.Save();
    return Ok(nullptr);
}

BackendAnswer SimulatedBrainCloudServer::ProfanityCheck(const BackendRequest& request) {
    BackendAnswer failure;
    if (!RequireSession(request, failure)) return failure;
    const std::string text = TextOr(request, "text");
    const std::string lowered = Lower(text);
    ordered_json found = ordered_json::array();
    // Each listed word is reported once, spelled as in the list, however often it occurs: "BADWORD
    // badword" gives a single "badword". Empty words are skipped because an empty string is found
    // in any text.
    for (const auto& word : _profanityWords)
        if (!word.empty() && lowered.find(Lower(word)) != std::string::npos) found.push_back(word);
    // Adds each match as it stands in the original text, repeats included. The iterators point
    // into text, which must stay alive and unchanged during the loop.
    auto collect = [&](const std::regex& pattern) {
        for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
            found.push_back(it->str());
    };
    static const std::regex Email(R"([^\s@]+@[^\s@]+\.[^\s@]+)");
    // Needs a digit, at least five digits, spaces, hyphens or brackets, and a final digit, so
    // seven characters or more: "555-1234" matches, "12345" does not.
    static const std::regex Phone(R"(\+?\d[\d\s\-()]{5,}\d)");
    static const std::regex Url(R"((https?://|www\.)\S+)", std::regex::icase);
    if (Flag(request, "flagEmail")) collect(Email);
    if (Flag(request, "flagPhone")) collect(Phone);
    if (Flag(request, "flagUrls")) collect(Url);
    return Ok(ordered_json{{"foundCount", found.size()}, {"foundList", found}});
}

// Works straight on the store, without a session. It is not recorded as a request, uses up no
// script, and works while the server is set unreachable.
std::string SimulatedBrainCloudServer::CreateEntity(const std::string& appId, const std::string& profileId,
                                                    const std::string& entityType, const nlohmann::ordered_json& data) {
    StoredProfile* profile = _store.FindProfile(appId, profileId);
    if (!profile) return {};
    const int64_t now = NowMs();
    // Adds a new entity even if the type is already present, as ordinary entities may share a
    // type. It starts at version 1 with equal creation and update times.
    profile->entities.push_back(StoredEntity{NewRandomId(), entityType, 1, false, data, ordered_json::parse(AclNoneJson), now, now});
    _store.Save();
    return profile->entities.back().entityId;
}

}  // namespace platform::backend
