#pragma once

#include <chrono>
#include <cstddef>

namespace QF::YooMoneyPurchaseWrapper {

// What the payment client accepts from the payment service, and how long it waits for it.
struct YooMoneyLimits {
    // An answer larger than this is refused unread.
    static constexpr std::size_t MaxResponseBytes = 64 * 1024;
    static constexpr int MaxJsonDepth = 16;
    // A payment is created within this time or its purchase fails; a status
    // check that hangs is given up and tried again at a later tick.
    static constexpr std::chrono::seconds CreateRequestTimeout{30};
    static constexpr std::chrono::seconds StatusRequestTimeout{30};
    // Saved payment records read back; one per purchase name is all the game ever writes.
    static constexpr std::size_t MaxStoredTransactions = 256;
};

}  // namespace QF::YooMoneyPurchaseWrapper
