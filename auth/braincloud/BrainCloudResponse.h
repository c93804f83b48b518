#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace QF::Auth::BrainCloud {

// The outcome of one back-end request: the success text, or the reason code
// and error text of a failure (-1 for a wait that was cancelled).
struct BrainCloudResponse {
    bool Success = false;
    int32_t FailureCode = 0;
    std::optional<std::string> FailureError;
    std::optional<std::string> SuccessResponse;

    static BrainCloudResponse FromSuccess(std::string response) {
        return BrainCloudResponse{true, 0, std::nullopt, std::move(response)};
    }
    static BrainCloudResponse FromFailure(int32_t failureCode, std::string error) {
        return BrainCloudResponse{false, failureCode, std::move(error), std::nullopt};
    }
    static BrainCloudResponse Cancelled() {
        return BrainCloudResponse{false, -1, std::string("The request was cancelled"), std::nullopt};
    }
};

}  // namespace QF::Auth::BrainCloud
