#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/AuthenticationType.h"
#include "platform/backend/BackendWire.h"
#include "platform/backend/SimulatedBackendStore.h"

namespace platform::backend {

// The stand-in for the back-end service. It lives at an address; clients set up
// with that address reach it while it exists. It serves the apps registered
// with it, keeps their accounts in a state file (SimulatedBackendStore), so a
// cloud copy survives a restart, and keeps login sessions in memory only, so
// they do not. It checks app credentials, sessions, identity ownership,
// provider tokens (through a verifier), universal passwords (hashed) and
// entity versions.
//
// Tests steer it: scripted failures, replaced answers, delays, answers held
// back until released, and an unreachable network. Main thread only.
class SimulatedBrainCloudServer {
public:
    using TokenVerifier =
        std::function<bool(AuthenticationType type, const std::string& externalId, const std::string& token)>;
    using Diagnostics = std::function<void(const std::string&)>;

    // The answer to one request, as it travels back to its client.
    struct Delivery {
        BackendAnswer answer;
        int latencyFrames = 1;
        bool held = false;  // waits for ReleaseHeld
    };

    SimulatedBrainCloudServer(std::string url, std::filesystem::path stateFile, Diagnostics diagnostics = {});
    ~SimulatedBrainCloudServer();
    SimulatedBrainCloudServer(const SimulatedBrainCloudServer&) = delete;
    SimulatedBrainCloudServer& operator=(const SimulatedBrainCloudServer&) = delete;

    // The server at that address, or nullptr.
    static SimulatedBrainCloudServer* Find(const std::string& url);
    // Where a server keeps its state under a data folder.
    static std::filesystem::path DefaultStateFile(const std::filesystem::path& dataDir);

    const std::string& Url() const { return _url; }
    void RegisterApp(const std::string& appId, const std::string& secret);

    // Milliseconds since 1970-01-01 UTC; the system clock unless set.
    void SetClock(std::function<int64_t()> nowMs) { _clock = std::move(nowMs); }
    int64_t NowMs() const;
    // Decides whether a provider token proves the external id. By default any
    // non-empty token does, and Game Center needs none.
    void SetTokenVerifier(TokenVerifier verifier) { _verifier = std::move(verifier); }
    // Words the profanity check finds (case-insensitive substrings).
    void SetProfanityWords(std::vector<std::string> words) { _profanityWords = std::move(words); }

    // Network behaviour.
    void SetLatencyFrames(int frames) { _latencyFrames = frames < 1 ? 1 : frames; }
    int LatencyFrames() const { return _latencyFrames; }
    // Unreachable: every request ends in a network time-out after TimeoutFrames.
    void SetReachable(bool reachable) { _reachable = reachable; }
    bool IsReachable() const { return _reachable; }
    void SetTimeoutFrames(int frames) { _timeoutFrames = frames < 1 ? 1 : frames; }
    int TimeoutFrames() const { return _timeoutFrames; }

    // Scripting: each applies to the next `times` requests of the operation
    // (a BackendOperations name, or "*" for any), in the order scripted.
    // A scripted failure is answered without touching the accounts.
    void FailNext(const std::string& operation, int reasonCode, int status = 400, int times = 1);
    // The request is carried out, then answered with this text as its success.
    void RespondNext(const std::string& operation, std::string body, int times = 1);
    void DelayNext(const std::string& operation, int frames, int times = 1);
    void HoldNext(const std::string& operation, int times = 1);
    // Lets every held answer go (they then arrive within a frame).
    void ReleaseHeld();

    // Receives one request: carries it out at once and gives the answer that
    // the client shall deliver after the delivery's latency.
    std::shared_ptr<Delivery> Submit(const BackendRequest& request);
    // The answer a client gives itself when it can't reach the service.
    static BackendAnswer NetworkFailure();

    // What arrived, in order (tests only; it holds the credentials sent).
    const std::vector<BackendRequest>& Requests() const { return _requests; }
    int CountRequests(const std::string& operation) const;
    void ClearRequests() { _requests.clear(); }

    // Administration, as the service's operators would do it.
    SimulatedBackendStore& Store() { return _store; }
    // Adds an ordinary (not singleton) entity to a profile; gives its id, or
    // empty when there is no such profile.
    std::string CreateEntity(const std::string& appId, const std::string& profileId, const std::string& entityType,
                             const nlohmann::ordered_json& data);
    // Ends every session (as a restart of the service would).
    void DropSessions() { _sessions.clear(); }

private:
    struct Session {
        std::string appId;
        std::string profileId;
    };
    struct Scripted {
        std::string operation;
        std::optional<int> reasonCode;
        int status = 400;
        std::optional<std::string> body;
        std::optional<int> latencyFrames;
        bool hold = false;
    };
    using Handler = BackendAnswer (SimulatedBrainCloudServer::*)(const BackendRequest&);

    std::optional<Scripted> TakeScript(const std::string& operation);
    BackendAnswer Process(const BackendRequest& request);

    BackendAnswer Authenticate(const BackendRequest& request);
    BackendAnswer Logout(const BackendRequest& request);
    BackendAnswer GetIdentities(const BackendRequest& request);
    BackendAnswer AttachIdentity(const BackendRequest& request);
    BackendAnswer DetachIdentity(const BackendRequest& request);
    BackendAnswer MergeIdentity(const BackendRequest& request);
    BackendAnswer DeleteUser(const BackendRequest& request);
    BackendAnswer UpdateSingleton(const BackendRequest& request);
    BackendAnswer GetSingleton(const BackendRequest& request);
    BackendAnswer GetEntitiesByType(const BackendRequest& request);
    BackendAnswer DeleteEntity(const BackendRequest& request);
    BackendAnswer ProfanityCheck(const BackendRequest& request);

    // The logged-in profile of the request, or nullptr with the failure in `failure`.
    StoredProfile* RequireSession(const BackendRequest& request, BackendAnswer& failure);
    bool VerifyCredentials(AuthenticationType type, const std::string& externalId, const std::string& token,
                           const StoredProfile* owner) const;
    StoredIdentity MakeIdentity(AuthenticationType type, const std::string& externalId,
                                const std::string& token) const;
    void BindAnonymousId(const std::string& appId, StoredProfile& profile, const std::string& anonymousId);
    void EndSessionsOf(const std::string& profileId);

    std::string _url;
    SimulatedBackendStore _store;
    std::map<std::string, std::string> _appSecrets;
    std::unordered_map<std::string, Session> _sessions;
    std::function<int64_t()> _clock;
    TokenVerifier _verifier;
    std::vector<std::string> _profanityWords{"badword", "swearword"};
    int _latencyFrames = 2;
    int _timeoutFrames = 10;
    bool _reachable = true;
    std::deque<Scripted> _scripts;
    std::vector<std::weak_ptr<Delivery>> _held;
    std::vector<BackendRequest> _requests;
};

}  // namespace platform::backend
