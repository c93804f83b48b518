#pragma once

#include <string>

#include "platform/backend/AuthenticationType.h"
#include "platform/backend/BackendCallbacks.h"
#include "platform/backend/IBrainCloudEntity.h"
#include "platform/backend/IBrainCloudIdentity.h"
#include "platform/backend/IBrainCloudPlayerState.h"
#include "platform/backend/IBrainCloudProfanity.h"

namespace platform::backend {

// The back-end service's client: the connection to one app of the service, the
// login session, and the profile and anonymous ids it keeps on the device across
// runs so that a later run can log in again without asking the player.
class IBrainCloudWrapper {
public:
    virtual ~IBrainCloudWrapper() = default;

    // The name of the scene object that holds the client.
    static constexpr const char* DefaultWrapperName = "BrainCloudWrapper";

    virtual void Init(const std::string& serverUrl, const std::string& secretKey, const std::string& appId,
                      const std::string& appVersion) = 0;
    virtual bool IsInitialized() const = 0;
    // Forgets the session and the set-up; Init must run again.
    virtual void ResetWrapper(bool resetWrapperName) = 0;

    virtual bool IsAuthenticated() const = 0;
    // The profile of the session; empty without one.
    virtual std::string ProfileId() const = 0;

    virtual std::string GetStoredProfileId() const = 0;
    virtual void SetStoredProfileId(const std::string& profileId) = 0;
    virtual void ResetStoredProfileId() = 0;
    virtual std::string GetStoredAnonymousId() const = 0;
    virtual void ResetStoredAnonymousId() = 0;

    // Logs in with the device's anonymous id (made when none is stored).
    virtual void AuthenticateAnonymous(SuccessCallback success, FailureCallback failure) = 0;
    // Logs in with a provider identity; forceCreate makes a profile when none owns it.
    virtual void Authenticate(AuthenticationType type, const std::string& externalId, const std::string& token,
                              bool forceCreate, SuccessCallback success, FailureCallback failure) = 0;
    // Leaves the current login and logs in with the identity instead.
    virtual void SmartSwitchAuthenticate(AuthenticationType type, const std::string& externalId,
                                         const std::string& token, bool forceCreate, SuccessCallback success,
                                         FailureCallback failure) = 0;
    // Logs in again with the stored profile and anonymous ids; creates nothing.
    virtual void Reconnect(SuccessCallback success, FailureCallback failure) = 0;
    virtual void Logout(bool forgetUser, SuccessCallback success, FailureCallback failure) = 0;

    virtual IBrainCloudIdentity& IdentityService() = 0;
    virtual IBrainCloudEntity& EntityService() = 0;
    virtual IBrainCloudPlayerState& PlayerStateService() = 0;
    virtual IBrainCloudProfanity& ProfanityService() = 0;
};

}  // namespace platform::backend
