#pragma once

#include <memory>
#include <string_view>

#include "platform/common/StandInInstance.h"
#include "platform/signin/ScriptedCallbacks.h"

namespace platform::device {

// The Play review service's error codes.
enum class ReviewErrorCode { NoError, PlayStoreNotFound, ErrorRequestingFlow, ErrorLaunchingFlow, Cancelled };
std::string_view ToString(ReviewErrorCode code);

struct ReviewInfo {
    int id = 0;
};

// One asynchronous request of the review service, polled until done.
struct ReviewOperation {
    bool IsDone = false;
    ReviewErrorCode Error = ReviewErrorCode::NoError;
    ReviewInfo Info;  // what a flow request yields
};

// The calls the game makes of the Play in-app review service.
class IReviewPlatform {
public:
    virtual ~IReviewPlatform() = default;
    virtual std::shared_ptr<const ReviewOperation> RequestReviewFlow() = 0;
    virtual std::shared_ptr<const ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

// Stands in for the review service on this machine; outcomes are scripted.
class SimulatedReviewPlatform final : public IReviewPlatform {
public:
    struct Script {
        ReviewErrorCode requestError = ReviewErrorCode::NoError;
        ReviewErrorCode launchError = ReviewErrorCode::NoError;
    };

    Script script;
    platform::signin::ScriptedCallbacks callbacks;

    int Requests() const { return _requests; }
    int Launches() const { return _launches; }
    int LastLaunchedInfo() const { return _lastLaunchedInfo; }

    std::shared_ptr<const ReviewOperation> RequestReviewFlow() override;
    std::shared_ptr<const ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) override;

private:
    std::shared_ptr<const ReviewOperation> Finish(ReviewErrorCode error, ReviewInfo info);

    int _requests = 0;
    int _launches = 0;
    int _lastLaunchedInfo = 0;
};

// The service the game talks to.
class ReviewPlatform : public StandInInstance<IReviewPlatform, SimulatedReviewPlatform> {};

}  // namespace platform::device
