#pragma once

#include <chrono>

namespace QF::YooMoneyPurchaseWrapper {

// How long the payment client waits for the payment service. What it accepts
// of the service's answers is bounded in engine/io/InputLimits.h.
struct YooMoneyLimits {
    // A payment is created within this time or its purchase fails; a status
    // check that hangs is given up and tried again at a later tick.
    static constexpr std::chrono::seconds CreateRequestTimeout{30};
    static constexpr std::chrono::seconds StatusRequestTimeout{30};
};

}  // namespace QF::YooMoneyPurchaseWrapper
