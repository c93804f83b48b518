#pragma once

#include <string>

#include "platform/backend/BackendCallbacks.h"

namespace platform::backend {

// Entities of the logged-in profile. A version of -1 skips the version check.
class IBrainCloudEntity {
public:
    virtual ~IBrainCloudEntity() = default;

    // Creates or replaces the one entity of the type; answers its new version.
    virtual void UpdateSingleton(const std::string& entityType, const std::string& jsonEntityData,
                                 const std::string& jsonEntityAcl, int version, SuccessCallback success,
                                 FailureCallback failure) = 0;
    // "data" is null when the profile has no entity of the type.
    virtual void GetSingleton(const std::string& entityType, SuccessCallback success, FailureCallback failure) = 0;
    virtual void GetEntitiesByType(const std::string& entityType, SuccessCallback success,
                                   FailureCallback failure) = 0;
    virtual void DeleteEntity(const std::string& entityId, int version, SuccessCallback success,
                              FailureCallback failure) = 0;
};

}  // namespace platform::backend
