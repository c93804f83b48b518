#pragma once

#include "platform/backend/BackendCallbacks.h"

namespace platform::backend {

class IBrainCloudPlayerState {
public:
    virtual ~IBrainCloudPlayerState() = default;

    // Deletes the logged-in profile with its identities and entities.
    virtual void DeleteUser(SuccessCallback success, FailureCallback failure) = 0;
};

}  // namespace platform::backend
