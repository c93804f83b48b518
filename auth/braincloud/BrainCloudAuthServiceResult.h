/*
 * Wraps a single error type as the outcome of a call, with None standing for success.
 */
#pragma once

#include "auth/braincloud/BrainCloudAuthServiceErrorType.h"

namespace QF::Auth::BrainCloud {

// The outcome of a back-end call. Back-end failures are results, never exceptions.
class BrainCloudAuthServiceResult {
public:
    // Explicit, so an error type never converts to a result unnoticed; passing None equals
    // Successful().
    explicit BrainCloudAuthServiceResult(BrainCloudAuthServiceErrorType errorType) : _errorType(errorType) {}

    static BrainCloudAuthServiceResult Successful() {
        return BrainCloudAuthServiceResult(BrainCloudAuthServiceErrorType::None);
    }
    static BrainCloudAuthServiceResult Cancelled() {
        return BrainCloudAuthServiceResult(BrainCloudAuthServiceErrorType::Cancelled);
    }

    BrainCloudAuthServiceErrorType ErrorType() const { return _errorType; }
    bool IsSuccess() const { return _errorType == BrainCloudAuthServiceErrorType::None; }

    // Compares the error type alone: two failures of one type are equal whatever caused them.
    friend bool operator==(const BrainCloudAuthServiceResult&, const BrainCloudAuthServiceResult&) = default;

private:
    BrainCloudAuthServiceErrorType _errorType;
};

}  // namespace QF::Auth::BrainCloud
