/*
 * Plays the two review steps, request then launch, from scripted outcomes; both go through Finish,
 * which hands back an operation that is filled in later.
 */
#include "platform/device/ReviewPlatform.h"

namespace platform::device {

std::string_view ToString(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError: return "NoError";
        case ReviewErrorCode::PlayStoreNotFound: return "PlayStoreNotFound";
        case ReviewErrorCode::ErrorRequestingFlow: return "ErrorRequestingFlow";
        case ReviewErrorCode::ErrorLaunchingFlow: return "ErrorLaunchingFlow";
        case ReviewErrorCode::Cancelled: return "Cancelled";
    }
    return "Unknown";
}

std::shared_ptr<const ReviewOperation> SimulatedReviewPlatform::RequestReviewFlow() {
    ++_requests;
    // The running count doubles as the info's id: the second request yields id 2, which
    // LastLaunchedInfo shows once that info is launched.
    return Finish(script.requestError, ReviewInfo{_requests});
}

std::shared_ptr<const ReviewOperation> SimulatedReviewPlatform::LaunchReviewFlow(const ReviewInfo& info) {
    ++_launches;
    _lastLaunchedInfo = info.id;
    return Finish(script.launchError, info);
}

// The operation completes later, as the service's own do.
std::shared_ptr<const ReviewOperation> SimulatedReviewPlatform::Finish(ReviewErrorCode error, ReviewInfo info) {
    // The queued callback shares ownership, so the operation outlives a caller that drops it.
    // IsDone is set last, after the values a poller reads.
    auto operation = std::make_shared<ReviewOperation>();
    callbacks.Deliver([operation, error, info] {
        operation->Error = error;
        operation->Info = info;
        operation->IsDone = true;
    });
    return operation;
}

}  // namespace platform::device
