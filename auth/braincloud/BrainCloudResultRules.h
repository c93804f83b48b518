#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "auth/braincloud/BrainCloudAuthServiceResult.h"
#include "auth/braincloud/BrainCloudResponse.h"

namespace QF::Auth::BrainCloud {

// How the back-end client turns one response into a result. `cancelled` is the
// state of the caller's token when the rule runs: a failed answer then counts
// as cancelled whatever its code. methodName only appears in log messages.
class BrainCloudResultRules {
public:
    // Success, or Cancelled for a failure under a cancelled token; nothing otherwise.
    static std::optional<BrainCloudAuthServiceResult> TryGetTypicalRequestResult(const BrainCloudResponse& response,
                                                                                 bool cancelled);
    // The typical rule, then -1 (silent) and the missing profile.
    static std::optional<BrainCloudAuthServiceResult> TryGetTypicalAuthenticateRequestResult(
        std::string_view methodName, const BrainCloudResponse& response, bool cancelled);
    static BrainCloudAuthServiceResult GetAttachIdentityRequestResult(std::string_view methodName,
                                                                      const BrainCloudResponse& response,
                                                                      bool cancelled);
    static BrainCloudAuthServiceResult GetDetachIdentityRequestResult(std::string_view methodName,
                                                                      const BrainCloudResponse& response,
                                                                      bool cancelled);
    // UnknownInternalError, logged: a network time-out as an error, any other code as an exception.
    static BrainCloudAuthServiceResult GetUnexpectedFailureCodeResult(std::string_view methodName,
                                                                      int32_t failureCode);
};

}  // namespace QF::Auth::BrainCloud
