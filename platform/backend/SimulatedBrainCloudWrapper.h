/*
 * Declares a client whose calls return at once and whose answers are handed out by Update. Login
 * calls and stored ids are public, while entity, identity, player and profanity calls are reached
 * through the service accessors, which return this same object. All of them share one session and
 * one queue of pending calls. Login state changes when an answer is delivered, not when the call
 * is made, apart from a reset or a switch of login, which clear it immediately.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "platform/backend/BackendWire.h"
#include "platform/backend/IBrainCloudWrapper.h"
#include "platform/backend/SimulatedBrainCloudServer.h"

namespace platform::backend {

// The back-end client as a scene object's component: it sends each call to the
// SimulatedBrainCloudServer at its address and calls back during its Update of
// a later frame, on the main thread. Without a server at the address, or with
// the network down, calls end in a network time-out. The profile and anonymous
// ids are kept in the engine's preferences, so they last across runs.
class SimulatedBrainCloudWrapper : public engine::Component,
                                   public IBrainCloudWrapper,
                                   private IBrainCloudIdentity,
                                   private IBrainCloudEntity,
                                   private IBrainCloudPlayerState,
                                   private IBrainCloudProfanity {
public:
    // Both key names are part of the saved data: after renaming one, ids saved by earlier runs are
    // no longer found.
    static constexpr const char* StoredProfileIdKey = "BrainCloud.profileId";
    static constexpr const char* StoredAnonymousIdKey = "BrainCloud.anonymousId";
    // How long a call waits for an unreachable service.
    static constexpr int NetworkTimeoutFrames = 10;

    void Init(const std::string& serverUrl, const std::string& secretKey, const std::string& appId,
              const std::string& appVersion) override;
    // Tells only that Init accepted its arguments since the last reset, not that a server exists
    // at the address.
    bool IsInitialized() const override { return _initialized; }
    void ResetWrapper(bool resetWrapperName) override;

    // Judged by the local session id alone. A session that ended on the server still counts until
    // an answer reports it.
    bool IsAuthenticated() const override { return !_sessionId.empty(); }
    // The profile of the current login, empty without one. The stored profile id is separate and
    // can outlast the session.
    std::string ProfileId() const override { return _profileId; }

    std::string GetStoredProfileId() const override;
    void SetStoredProfileId(const std::string& profileId) override;
    void ResetStoredProfileId() override;
    std::string GetStoredAnonymousId() const override;
    void ResetStoredAnonymousId() override;

    void AuthenticateAnonymous(SuccessCallback success, FailureCallback failure) override;
    void Authenticate(AuthenticationType type, const std::string& externalId, const std::string& token,
                      bool forceCreate, SuccessCallback success, FailureCallback failure) override;
    void SmartSwitchAuthenticate(AuthenticationType type, const std::string& externalId, const std::string& token,
                                 bool forceCreate, SuccessCallback success, FailureCallback failure) override;
    void Reconnect(SuccessCallback success, FailureCallback failure) override;
    void Logout(bool forgetUser, SuccessCallback success, FailureCallback failure) override;

    // The service bases are inherited privately, so outside code cannot convert the client to them
    // and has to use these accessors. The returned references live only as long as this component.
    IBrainCloudIdentity& IdentityService() override { return *this; }
    IBrainCloudEntity& EntityService() override { return *this; }
    IBrainCloudPlayerState& PlayerStateService() override { return *this; }
    IBrainCloudProfanity& ProfanityService() override { return *this; }

    // Calls sent and not yet answered.
    size_t PendingCount() const { return _pending.size(); }

protected:
    void Update() override;

private:
    using Effect = std::function<void(const BackendAnswer&)>;
    // One sent call waiting for its answer. Exactly one of the two callbacks is chosen by the
    // answer's success flag, and either may be empty.
    struct Pending {
        // Shared with the server's side, and its hold flag, latency and answer are read anew in
        // Update and Deliver, not copied at sending.
        std::shared_ptr<SimulatedBrainCloudServer::Delivery> delivery;
        // Together with the delivery's latency this gives the first frame in which the answer may
        // go out.
        int64_t sentFrame;
        uint64_t generation;  // effects of an answer to a reset client are dropped
        Effect effect;
        SuccessCallback success;
        FailureCallback failure;
    };

    void AttachIdentity(AuthenticationType type, const std::string& externalId, const std::string& token,
                        SuccessCallback success, FailureCallback failure) override;
    void DetachIdentity(AuthenticationType type, const std::string& externalId, bool continueAnonymous,
                        SuccessCallback success, FailureCallback failure) override;
    void MergeIdentity(AuthenticationType type, const std::string& externalId, const std::string& token,
                       SuccessCallback success, FailureCallback failure) override;
    void GetIdentities(SuccessCallback success, FailureCallback failure) override;
    void UpdateSingleton(const std::string& entityType, const std::string& jsonEntityData,
                         const std::string& jsonEntityAcl, int version, SuccessCallback success,
                         FailureCallback failure) override;
    void GetSingleton(const std::string& entityType, SuccessCallback success, FailureCallback failure) override;
    void GetEntitiesByType(const std::string& entityType, SuccessCallback success, FailureCallback failure) override;
    void DeleteEntity(const std::string& entityId, int version, SuccessCallback success,
                      FailureCallback failure) override;
    void DeleteUser(SuccessCallback success, FailureCallback failure) override;
    void ProfanityCheck(const std::string& text, const std::optional<std::string>& languages, bool flagEmail,
                        bool flagPhone, bool flagUrls, SuccessCallback success, FailureCallback failure) override;

    // The effect is for calls that change login state; the default empty one suits calls that only
    // pass an answer on.
    void Send(const char* operation, nlohmann::json params, SuccessCallback success, FailureCallback failure,
              Effect effect = {});
    void SendAuthentication(AuthenticationType type, const std::string& externalId, const std::string& token,
                            bool forceCreate, const std::string& anonymousId, SuccessCallback success,
                            FailureCallback failure);
    void Deliver(Pending& pending);
    std::string AnonymousIdForLogin();
    // Does nothing unless the given id is still the current session.
    void EndSession(const std::string& sessionId);
    void ForgetStoredIds();
    void StoreText(const char* key, const std::string& value);
    static int64_t Frame();

    bool _initialized = false;
    std::string _serverUrl;
    // Goes into login requests only.
    std::string _secretKey;
    std::string _appId;
    std::string _appVersion;
    // Empty means not logged in. It is set and cleared together with _profileId, so change both in
    // one place.
    std::string _sessionId;
    std::string _profileId;
    // Raised by ResetWrapper only; entries holding an older number lose their effects but keep
    // their callbacks.
    uint64_t _generation = 0;
    // In sending order. Update takes entries out before it runs their callbacks.
    std::vector<Pending> _pending;
};

}  // namespace platform::backend
