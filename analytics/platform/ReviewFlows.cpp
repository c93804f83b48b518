/*
 * Runs the store review prompt as a coroutine in two steps: ask the review service for a flow,
 * then launch it with the info received. Each step polls its operation until done and turns an
 * error code into an exception, which OpenAsync catches, logs and answers with false. The iOS flow
 * logs an unsupported error and gives false.
 */
#include "analytics/platform/ReviewFlows.h"

#include <stdexcept>
#include <string>

#include "engine/async/Waits.h"
#include "foundation/logging/Log.h"
#include "foundation/util/WrapperException.h"
#include "platform/device/ReviewPlatform.h"

namespace Dozered::Analytics::Review {

using platform::device::ReviewErrorCode;
using platform::device::ReviewOperation;
using QF::Utils::Logger::Log;

namespace {

class ReviewFlowException : public QF::Utils::WrapperException {
public:
    explicit ReviewFlowException(std::string message) : WrapperException(std::move(message)) {}
};

class NotSupportedException : public QF::Utils::WrapperException {
public:
    explicit NotSupportedException(std::string message) : WrapperException(std::move(message)) {}
};

// Polled on the frame loop until the service is done with it.
engine::Task<void> WaitDone(std::shared_ptr<const ReviewOperation> operation) {
    if (operation->IsDone) co_return;
    // The lambda holds its own reference, so the operation stays alive while it is polled.
    auto done = engine::WaitUntil([operation] { return operation->IsDone; });
    co_await done;
}

engine::Task<platform::device::ReviewInfo> RequestReviewFlowAsync(
    std::shared_ptr<platform::device::IReviewPlatform> manager) {
    const auto request = manager->RequestReviewFlow();
    co_await WaitDone(request);
    // Error and Info are read after the wait, once the service has finished with the operation.
    if (request->Error != ReviewErrorCode::NoError)
        throw ReviewFlowException(std::string(platform::device::ToString(request->Error)));
    co_return request->Info;
}

engine::Task<void> LaunchReviewFlowAsync(std::shared_ptr<platform::device::IReviewPlatform> manager,
                                         platform::device::ReviewInfo info) {
    const auto launch = manager->LaunchReviewFlow(info);
    co_await WaitDone(launch);
    if (launch->Error != ReviewErrorCode::NoError)
        throw ReviewFlowException(std::string(platform::device::ToString(launch->Error)));
}

}  // namespace

GoogleReviewFlow::GoogleReviewFlow() : _reviewManager(platform::device::ReviewPlatform::Shared()) {}

engine::Task<bool> GoogleReviewFlow::OpenAsync() {
    try {
        // The info from the request must reach the launch, and a failed request throws at its
        // await, so no launch follows.
        auto request = RequestReviewFlowAsync(_reviewManager);
        const auto info = co_await request;
        auto launch = LaunchReviewFlowAsync(_reviewManager, info);
        co_await launch;
    } catch (...) {
        Log::TraceException(std::current_exception(), true);
        co_return false;
    }
    // True means the launch ended without an error; it does not tell whether the player wrote a
    // review.
    co_return true;
}

bool IosStoreReviewFlow::Open() {
    Log::TraceException(NotSupportedException("IosStoreNativeReview not supported by the platform."), true);
    return false;
}

}  // namespace Dozered::Analytics::Review
