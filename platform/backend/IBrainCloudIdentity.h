#pragma once

#include <string>

#include "platform/backend/AuthenticationType.h"
#include "platform/backend/BackendCallbacks.h"

namespace platform::backend {

// The identities of the logged-in profile. A token is whatever the identity's
// provider issued (a password for the universal identity, none for Game Center).
class IBrainCloudIdentity {
public:
    virtual ~IBrainCloudIdentity() = default;

    virtual void AttachIdentity(AuthenticationType type, const std::string& externalId, const std::string& token,
                                SuccessCallback success, FailureCallback failure) = 0;
    virtual void DetachIdentity(AuthenticationType type, const std::string& externalId, bool continueAnonymous,
                                SuccessCallback success, FailureCallback failure) = 0;
    // Merges the profile that owns the identity into the current one.
    virtual void MergeIdentity(AuthenticationType type, const std::string& externalId, const std::string& token,
                               SuccessCallback success, FailureCallback failure) = 0;
    // {"data":{"identities":{"<type>":"<externalId>",...}},"status":200}
    virtual void GetIdentities(SuccessCallback success, FailureCallback failure) = 0;
};

}  // namespace platform::backend
