#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "auth/braincloud/IStateDataComparator.h"
#include "foundation/json/IJsonSerializer.h"

namespace QF::Auth::BrainCloud {

// What the game hands the back-end client once, at set-up.
struct BrainCloudExternalDependencies {
    std::string SecretKey;  // never logged
    std::string AppId;
    std::string ClientVersionString;
    int32_t ClientUniqueVersion = 0;
    // The next expected version of an entity type; may be empty.
    std::function<int32_t(const std::string& entityType)> NextEntityVersionGetter;
    std::shared_ptr<IStateDataComparator> StateDataComparator;
    // Reads every response body.
    std::shared_ptr<const QF::Utils::Serializers::IJsonSerializer> JsonSerializer;
    std::string BrainCloudUrl;

    bool IsValid() const {
        return !SecretKey.empty() && !AppId.empty() && !ClientVersionString.empty() && !BrainCloudUrl.empty() &&
               JsonSerializer != nullptr;
    }
};

}  // namespace QF::Auth::BrainCloud
