#pragma once

#include <optional>
#include <string>

#include "platform/backend/BackendCallbacks.h"

namespace platform::backend {

class IBrainCloudProfanity {
public:
    virtual ~IBrainCloudProfanity() = default;

    // {"data":{"foundCount":n,"foundList":[...]},"status":200}. languages is a
    // comma-separated list of language codes, or none for the service's default.
    virtual void ProfanityCheck(const std::string& text, const std::optional<std::string>& languages,
                                bool flagEmail, bool flagPhone, bool flagUrls, SuccessCallback success,
                                FailureCallback failure) = 0;
};

}  // namespace platform::backend
