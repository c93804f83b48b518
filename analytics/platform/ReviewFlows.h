#pragma once

#include <memory>

#include "engine/async/Task.h"

namespace platform::device {
class IReviewPlatform;
}

namespace Dozered::Analytics::Review {

// The Play in-app review prompt.
class GoogleReviewFlow {
public:
    GoogleReviewFlow();
    // True when the flow was requested and launched without error; any failure
    // is logged once and gives false, with no retry.
    engine::Task<bool> OpenAsync();

private:
    std::shared_ptr<platform::device::IReviewPlatform> _reviewManager;
};

// The App Store review request, which this platform does not offer.
class IosStoreReviewFlow {
public:
    bool Open();
};

}  // namespace Dozered::Analytics::Review
